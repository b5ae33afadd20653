#pragma once

#include <QString>

#include <ostream>

// Shows texts readably in failure messages (GoogleTest finds it beside QString).
inline void PrintTo(const QString& AText, std::ostream* AStream) { *AStream << '"' << AText.toStdString() << '"'; }

namespace tmtest {

// The per-process folder that TALLYMAR_HOME points at while the tests run.
QString HomeDir();

// Runs one turn of the event loop: posted events and queued calls are delivered.
void Turn();

// Points TALLYMAR_HOME at a fresh empty folder for the lifetime of the object
// and restores the previous value afterwards.
class ScopedHome {
 public:
  ScopedHome();
  ~ScopedHome();
  ScopedHome(const ScopedHome&) = delete;
  ScopedHome& operator=(const ScopedHome&) = delete;
  const QString& Path() const { return path_; }

 private:
  QString previous_;
  QString path_;
};

}  // namespace tmtest

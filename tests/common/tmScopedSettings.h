#pragma once

#include <QByteArray>
#include <QLocale>

#include <ctime>

namespace tmtest {

// Makes the locale the default for the lifetime of the object; the C locale
// (the tests' default) comes back afterwards.
class ScopedLocale {
 public:
  explicit ScopedLocale(const QLocale& locale) { QLocale::setDefault(locale); }
  ~ScopedLocale() { QLocale::setDefault(QLocale::c()); }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;
};

// Sets the process's time zone (TZ) for the lifetime of the object.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone)
      : previous_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
    Set(zone);
  }
  ~ScopedTimeZone() {
    if (had_) {
      qputenv("TZ", previous_);
    } else {
      qunsetenv("TZ");
    }
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

  void Set(const char* zone) {
    qputenv("TZ", zone);
    tzset();
  }

 private:
  QByteArray previous_;
  bool had_;
};

}  // namespace tmtest

#pragma once

#include <QObject>

struct TtmrSystemInfo;

namespace tmplatform {
class TmvVersionBlock;
}

// Fills the system-information record: machine identifier, disk serial,
// product code "TY", administrator rights, and the strings of the program's
// version block. The file version becomes the program's version number: the
// four numbers a.b.c.d give a*1000 + b*100 + c*10 + d ("3.2.1.8" is 3218).
class TtmSystemManagement {
 public:
  // False when the version block is missing (the identity fields are filled
  // all the same).
  static bool GenerateData(TtmrSystemInfo& AData);
  // The same from a given version block.
  static bool GenerateData(TtmrSystemInfo& AData, const tmplatform::TmvVersionBlock& ABlock);
};

class TtmSystemService : public QObject {
  Q_OBJECT
 public:
  explicit TtmSystemService(QObject* AOwner = nullptr);
  bool GenerateData(TtmrSystemInfo& AData) const;
};

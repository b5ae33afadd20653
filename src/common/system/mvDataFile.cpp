/*
 * Drops loaded data whenever the file name changes or a load fails, leaving loading and releasing
 * to subclasses.
 */
#include "common/system/mvDataFile.h"

TmvDataFile::TmvDataFile(QObject* AOwner) : QObject(AOwner) {}

TmvDataFile::~TmvDataFile() = default;

void TmvDataFile::SetFileName(const QString& AFileName) {
  if (AFileName == FFileName) return;
  FFileName = AFileName;
  // Runs after the name is stored, so an override that asks for FileName() gets the new one.
  UnLoad();
}

bool TmvDataFile::Load() {
  const bool loaded = LoadFromFile(FFileName, false);
  if (!loaded) UnLoad();
  return loaded;
}

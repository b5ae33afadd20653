#pragma once

// A vessel report for the tests of the vessel windows: it records what it is
// handed and writes a small file as the PDF. In place for its lifetime.

#include "vessellist/widgets/mvVesselReport.h"

#include <QFile>

#include <vector>

namespace tmvlstest {

class RecordingVesselReport : public ItmVesselReport {
 public:
  RecordingVesselReport() : FPrevious(SetCurrent(this)) {}
  ~RecordingVesselReport() override { SetCurrent(FPrevious); }
  RecordingVesselReport(const RecordingVesselReport&) = delete;
  RecordingVesselReport& operator=(const RecordingVesselReport&) = delete;

  void Preview(const TmvVesselData& AVessel, QWidget*) override { Previewed.push_back(AVessel); }
  bool ExportPDF(const TmvVesselData& AVessel, const QString& AFileName) override {
    Exported.push_back(AVessel);
    ExportedFiles.push_back(AFileName);
    QFile file(AFileName);
    return file.open(QIODevice::WriteOnly) && file.write("%PDF-1.4\n") > 0;
  }

  std::vector<TmvVesselData> Previewed;
  std::vector<TmvVesselData> Exported;
  std::vector<QString> ExportedFiles;

 private:
  ItmVesselReport* FPrevious;
};

}  // namespace tmvlstest

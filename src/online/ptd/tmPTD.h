#pragma once

// The product's port table service: wraps the port table file and turns the
// names that users type and workbooks store into port records. It knows the
// ports of the table, canals, and coordinates typed as "DEC:" latitude and
// longitude or as degree texts with N, S, E and W. Without a file component
// every operation gives its empty result.

#include "common/types/mvTypes.h"
#include "model/service/tmOnlineInterfaces.h"

#include <QString>

#include <memory>
#include <optional>

class TmvPTDFile;
class TtmThreadPool;

class TtmPTD : public ItmPTD {
 public:
  // The title of the progress window of a download.
  static constexpr char kProgressTitle[] = "Port list downloading...";

  TtmPTD();
  ~TtmPTD() override;

  TmvPTDFile* PTD() const { return FPTD; }
  void SetPTD(TmvPTDFile* APTD) { FPTD = APTD; }
  // The progress sink that follows a download; may be none.
  TtmProgress* Progress() const { return FProgress; }
  void SetProgress(TtmProgress* AProgress) { FProgress = AProgress; }

  bool IsShowTimeZone() const;
  void SetIsShowTimeZone(bool AValue);
  bool IsShowFullCountryName() const;
  void SetIsShowFullCountryName(bool AValue);

  // Loads the table at start-up with the file component's current setting.
  bool CreatePTDData();
  // Downloads a new table on a worker thread while the progress sink follows
  // it and the message loop runs, then reloads it. True, with the message
  // "Port update complete.", only when the table was replaced and reloaded.
  bool UpdatePTDData();

  _PTD_PORT GetPort(const QString& APortName) override;
  _PTD_PORT GetPort(const _PTD_PORT& APort) override;
  // The coordinate port of a position.
  _PTD_PORT GetPort(double ATimeZone, double ALongitude, double ALatitude);
  QString GetDisplayPortName(const _PTD_PORT& AData, bool AIsShowTimeZone,
                             bool AIsShowFullCountryName) override;
  QString GetDisplayPortName(const _PTD_PORT& AData);
  bool IsCanal(const QString& APortName) override;
  bool IsCoordinate(const QString& APortName) override;
  TtmrPortItem PortItemFromPort(const _PTD_PORT& APort) override;
  _PTD_PORT PortItemToPort(const TtmrPortItem& APortItem) override;

 private:
  std::optional<_PTD_PORT> FindTablePort(const QString& AText) const;
  std::optional<_PTD_PORT> ParseCoordinate(const QString& AText);

  TmvPTDFile* FPTD = nullptr;
  TtmProgress* FProgress = nullptr;
  std::unique_ptr<TtmThreadPool> FThreadPool;
};

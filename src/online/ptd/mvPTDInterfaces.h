#pragma once

// What the port table needs of the layers around it: a download of a URL into a
// local file (the service communicator gives it) and the user's side (message
// boxes, ending the application). The shell wires the real ones; tests give fakes.

#include <QString>

#include <atomic>
#include <functional>

// Percentage (0 to 100) of the transfer in progress.
using TmvTransferPercent = std::function<void(int APercentDone)>;
// The end of a transfer, successful or not.
using TmvTransferEnd = std::function<void()>;

class ItmPortFileDownload {
 public:
  virtual ~ItmPortFileDownload() = default;
  // The address extended by the service query: product code and build, the
  // alternative-server flag and the signed-in user.
  virtual QString BuildServiceURL(const QString& ABaseAddress) = 0;
  // GETs the URL into ALocalFile (created or replaced). AOnPercent follows the
  // transfer, AOnEnd marks its end; ACancel, when given and set, stops it. May
  // be called on a worker thread: the callbacks then run on that thread.
  // False, with AError, on a transport failure or a cancel; a partial file may
  // remain, which the caller removes.
  virtual bool Get(const QString& AURL, const QString& ALocalFile,
                   const TmvTransferPercent& AOnPercent, const TmvTransferEnd& AOnEnd,
                   const std::atomic<bool>* ACancel, QString& AError) = 0;
};

class ItmPTDUserInterface {
 public:
  virtual ~ItmPTDUserInterface() = default;
  virtual void ShowErrorMessage(const QString& AText) = 0;
  virtual void ShowInfoMessage(const QString& AText) = 0;
  // Asks the application to end (after the current event).
  virtual void TerminateApplication() = 0;
};

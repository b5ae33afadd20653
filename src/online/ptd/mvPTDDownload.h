#pragma once

// The port table's download through the service communicator: the service query of
// the communicator's identity, sign-in and server choice, and a GET into a file whose
// transfer events become percentages.

#include "online/ptd/mvPTDInterfaces.h"

class TmvCommunicator;

class TmvCommunicatorPortDownload : public ItmPortFileDownload {
 public:
  explicit TmvCommunicatorPortDownload(TmvCommunicator& ACommunicator) : FCommunicator(ACommunicator) {}

  // ABaseAddress + the query of product code, build, the signed-in user and session
  // and the alternative-server flag.
  QString BuildServiceURL(const QString& ABaseAddress) override;
  // The communicator's Get into the file. Percentages are passed on when the size is
  // known; AOnEnd follows every transfer, also a failed one; a set ACancel interrupts
  // the transfer at its next event. The communicator's own transfer handlers are
  // put back afterwards.
  bool Get(const QString& AURL, const QString& ALocalFile, const TmvTransferPercent& AOnPercent,
           const TmvTransferEnd& AOnEnd, const std::atomic<bool>* ACancel, QString& AError) override;

 private:
  TmvCommunicator& FCommunicator;
};

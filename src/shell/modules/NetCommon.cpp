#include "shell/modules/NetCommon.h"

// The port table's load progress has no handler.
TdmNet::TdmNet(QObject* AOwner) : QObject(AOwner) { TestCommunicator.SetforTest(true); }

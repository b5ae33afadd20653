#pragma once

// Inputs that the hostile-file and hostile-server tests and the fuzz seeds share:
// compressed data that inflates far beyond its size, and deeply nested XML.

#include <QByteArray>
#include <QString>

namespace tmtest {

// A zlib stream (RFC 1950) that inflates to ABytes bytes: AHead, then AFill to the
// end. Made in pieces without ever holding them (256 MiB give about 260 KB).
QByteArray ZlibBomb(qint64 ABytes, const QByteArray& AHead = {}, char AFill = '\0');
// A zlib stream of the bytes (default level).
QByteArray Zlib(const QByteArray& ABytes);

// ATag elements nested ADepth deep around AInner: "<a><a>x</a></a>".
QString NestedXML(int ADepth, const QString& ATag = QStringLiteral("a"),
                  const QString& AInner = QString());

}  // namespace tmtest

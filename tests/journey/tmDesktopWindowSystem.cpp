/*
 * Each query here runs xprop or xwininfo through AskX and picks its answer out of the printed
 * text. A tool that fails or times out yields empty text, which the parsers turn into an empty
 * list, 0, false or a null rectangle, so callers get no separate error. Nothing is cached: XFrame
 * asks twice, for the client area and then for the extents, and a window moving in between can be
 * caught half way.
 */
#include "tmDesktopWindowSystem.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace tmjourney {

namespace {

QString XIdText(WId AWindow) { return QStringLiteral("0x%1").arg(quint64(AWindow), 0, 16); }

// The numbers after "=" of an xprop line such as "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 24, 1".
QList<int> XCardinals(const QString& AOutput) {
  QList<int> values;
  const QString list = AOutput.section(QLatin1Char('='), 1);
  for (const QString& part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    bool ok = false;
    const int value = part.trimmed().toInt(&ok);
    // One unreadable part discards the whole list, since callers pick values by position and a
    // skipped part would shift the rest.
    if (!ok) return {};
    values << value;
  }
  return values;
}

// The number after "<AName>:" in xwininfo's output; -1 when missing.
int XInfoValue(const QString& AOutput, const QString& AName) {
  // The match is case-sensitive, so "Width" does not hit the "Border width" line. The sign is
  // allowed because a window may start left of or above the screen.
  const QRegularExpression line(QRegularExpression::escape(AName) + QStringLiteral(":\\s*(-?\\d+)"));
  const QRegularExpressionMatch match = line.match(AOutput);
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

}  // namespace

QString AskX(const char* ATool, const QStringList& AArguments) {
  QProcess tool;
  tool.start(QStandardPaths::findExecutable(QString::fromLatin1(ATool)), AArguments);
  // Also false when the tool could not be started. The wait after kill lets the process end before
  // QProcess is destroyed.
  if (!tool.waitForFinished(5000)) {
    tool.kill();
    tool.waitForFinished();
    return QString();
  }
  return QString::fromUtf8(tool.readAllStandardOutput());
}

QList<WId> XStackingOrder() {
  // "_NET_CLIENT_LIST_STACKING(WINDOW): window id # 0x..., 0x..."
  const QString text = AskX("xprop", {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
  QList<WId> ids;
  for (const QString& id : text.section(QLatin1Char('#'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    bool ok = false;
    const WId window = id.trimmed().toULongLong(&ok, 16);
    if (ok) ids << window;
  }
  return ids;
}

WId XActiveWindow() {
  // "_NET_ACTIVE_WINDOW(WINDOW): window id # 0x600012"
  bool isNumber = false;
  const WId active = AskX("xprop", {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")})
                         .section(QLatin1Char('#'), 1)
                         .trimmed()
                         .toULongLong(&isNumber, 16);
  return isNumber ? active : WId(0);
}

QString XTitle(WId AWindow) {
  // '_NET_WM_NAME(UTF8_STRING) = "Information"'
  for (const char* property : {"_NET_WM_NAME", "WM_NAME"}) {
    const QString text = AskX("xprop", {QStringLiteral("-id"), XIdText(AWindow), QString::fromLatin1(property)});
    const qsizetype first = text.indexOf(QLatin1Char('"'));
    const qsizetype last = text.lastIndexOf(QLatin1Char('"'));
    // Searching from both ends keeps quotes inside a title. An empty title ("") is accepted here
    // too, and WM_NAME is then not asked.
    if (first >= 0 && last > first) return text.mid(first + 1, last - first - 1);
  }
  return QString();
}

bool XViewable(WId AWindow) {
  return AskX("xwininfo", {QStringLiteral("-id"), XIdText(AWindow)}).contains(QStringLiteral("Map State: IsViewable"));
}

QRect XClient(WId AWindow) {
  const QString info = AskX("xwininfo", {QStringLiteral("-id"), XIdText(AWindow)});
  const int left = XInfoValue(info, QStringLiteral("Absolute upper-left X"));
  const int top = XInfoValue(info, QStringLiteral("Absolute upper-left Y"));
  const int width = XInfoValue(info, QStringLiteral("Width"));
  const int height = XInfoValue(info, QStringLiteral("Height"));
  // The size decides whether the window was found, as -1 can be a real position.
  if (width <= 0 || height <= 0) return QRect();
  return QRect(left, top, width, height);
}

QRect XFrame(WId AWindow) {
  const QRect client = XClient(AWindow);
  if (client.isNull()) return client;
  // Left, right, top, bottom.
  const QList<int> extents =
      XCardinals(AskX("xprop", {QStringLiteral("-id"), XIdText(AWindow), QStringLiteral("_NET_FRAME_EXTENTS")}));
  if (extents.size() != 4) return client;
  // A client at 101,124 of 400x300 with extents 1, 1, 24, 1 gives a frame at 100,100 of 402x325.
  return client.adjusted(-extents[0], -extents[2], extents[1], extents[3]);
}

QRect XWorkArea() {
  const QList<int> area = XCardinals(AskX("xprop", {QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")}));
  // The property holds four numbers for each desktop, so more than four is normal and the first
  // four are used.
  if (area.size() >= 4 && area[2] > 0 && area[3] > 0) return QRect(area[0], area[1], area[2], area[3]);
  const QString root = AskX("xwininfo", {QStringLiteral("-root")});
  const int width = XInfoValue(root, QStringLiteral("Width"));
  const int height = XInfoValue(root, QStringLiteral("Height"));
  return width > 0 && height > 0 ? QRect(0, 0, width, height) : QRect();
}

}  // namespace tmjourney

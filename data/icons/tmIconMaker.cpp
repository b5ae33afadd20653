// Draws the workbook icon from its SVG source at the sizes a desktop's icon theme
// looks for, and the Windows icon file the file type's registration names:
//
//   tm_icon_maker <source.svg> <program folder>
//
// writes <folder>/icons/hicolor/<n>x<n>/mimetypes/application-x-tmd3.png for each
// size, <folder>/icons/hicolor/scalable/mimetypes/application-x-tmd3.svg and
// <folder>/tmdx_icon32.ico (32 x 32).

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

const char* const kIconName = "application-x-tmd3";
const int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The picture is stretched over the whole ASize x ASize square, so a source that isn't square
// loses its proportions.
QImage Render(QSvgRenderer& ARenderer, int ASize) {
  QImage image(ASize, ASize, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels; without this fill they would show wherever the
  // drawing leaves the background open.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  ARenderer.render(&painter);
  // Painting has to finish before the image is handed out, since the painter still refers to it
  // until then.
  painter.end();
  return image;
}

// Makes the missing folders of APath first, because the image writer creates only the file itself.
bool Save(const QImage& AImage, const QString& APath, const char* AFormat) {
  if (!QDir().mkpath(QFileInfo(APath).absolutePath())) return false;
  QImageWriter writer(APath, AFormat);
  if (writer.write(AImage)) return true;
  std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(APath), qPrintable(writer.errorString()));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin while the application object is constructed, so this must come
  // first; it lets the tool run without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <source.svg> <program folder>\n", argv[0]);
    return 2;
  }
  const QString source = QString::fromLocal8Bit(argv[1]);
  const QDir folder(QString::fromLocal8Bit(argv[2]));
  QSvgRenderer renderer(source);
  if (!renderer.isValid()) {
    std::fprintf(stderr, "%s is no picture\n", argv[1]);
    return 1;
  }
  const QString theme = folder.filePath(QStringLiteral("icons/hicolor"));
  for (const int size : kSizes) {
    // Both %2 markers take the size: 16 gives "16x16/mimetypes/application-x-tmd3.png" under the
    // theme folder.
    const QString path = QStringLiteral("%1/%2x%2/mimetypes/%3.png").arg(theme).arg(size).arg(QLatin1String(kIconName));
    if (!Save(Render(renderer, size), path, "png")) return 1;
  }
  const QString scalable = QStringLiteral("%1/scalable/mimetypes/%2.svg").arg(theme, QLatin1String(kIconName));
  // QFile::copy refuses to overwrite, so a file left by an earlier run has to go first; having
  // none to remove is fine.
  QFile::remove(scalable);
  if (!QDir().mkpath(QFileInfo(scalable).absolutePath()) || !QFile::copy(source, scalable)) {
    std::fprintf(stderr, "cannot copy the source to %s\n", qPrintable(scalable));
    return 1;
  }
  return Save(Render(renderer, 32), folder.filePath(QStringLiteral("tmdx_icon32.ico")), "ico") ? 0 : 1;
}

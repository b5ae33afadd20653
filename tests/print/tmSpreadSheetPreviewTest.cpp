// The print preview of the facade: its commands by the facade's flags, the order
// of its events, the Excel, PDF and print commands, and how it renders.
#include "print/tmPrintExportFolder.h"
#include "print/tmSpreadSheet.h"
#include "print/tmSpreadSheetPreviewForm.h"
#include "print/tmSpreadSheetTemplate.h"
#include "tmPrintTestSupport.h"
#include "tmRecordingShell.h"
#include "tmScriptedModalBackend.h"
#include "tmTestSupport.h"
#include "tmUITestSupport.h"

#include "common/runtime/tmError.h"
#include "ui/viewitems/core/tmRegistry.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

namespace {

const QString kPreviewFileInUse =
    QStringLiteral("Process cannot be accessed since another process currently using the file.");

QAction* Command(QToolBar* ABar, const QString& AText) {
  if (!ABar) return nullptr;
  for (QAction* action : ABar->actions()) {
    if (action->text() == AText) return action;
  }
  return nullptr;
}

QString LastCommand(QToolBar* ABar) { return ABar && !ABar->actions().isEmpty() ? ABar->actions().last()->text() : ""; }

TtmSpreadSheetPreviewForm& Form(QDialog& ADialog) { return static_cast<TtmSpreadSheetPreviewForm&>(ADialog); }

// The orientation menu's items, in order.
QList<QAction*> OrientationItems(TtmSpreadSheetPreviewForm& AForm) {
  QAction* orientation = Command(AForm.Bar("Format"), "Orientation");
  return orientation && orientation->menu() ? orientation->menu()->actions() : QList<QAction*>();
}

class SpreadSheetPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmprinttest::WriteTextFile(dir_.filePath("template.json"), R"({
      "columns": {"A": 0, "B": 24, "C": 16},
      "styles": {"value": {"align": "right", "border": "thin"}},
      "cells": [
        {"at": "B2:C2", "text": "Voyage Estimation", "merge": true, "style": "value"},
        {"at": "B3", "text": "Vessel"}, {"at": "C3", "text": "$V_Name", "style": "value"}
      ]})"));
    template_.SetSpreadSheet(&sheet_);
    template_.SetTemplatePath(dir_.filePath("template.json"));
    ASSERT_TRUE(template_.LoadXLSTemplete()) << GlobalError.GetMessage().toStdString();
    sheet_.SheetTable().SetCellText(2, 2, "MavrelJ");
  }

  tmtest::ScopedHome home_;
  QTemporaryDir dir_;
  tmtest::RecordingShell shell_;
  tmtest::ScriptedModalBackend backend_;
  TtmSpreadSheet sheet_;
  TtmSpreadSheetTemplate template_;
};

TEST_F(SpreadSheetPreviewTest, TheFacadesCommandsFollowItsFlags) {
  struct Case {
    const char* Name;
    bool Excel;
    bool Orientation;
    TtmePageOrientation Page;
    const char* OutputLast;
    const char* FormatLast;
    bool PortraitChecked;
    bool LandscapeChecked;
  };
  const Case cases[] = {
      {"portrait", true, true, TtmePageOrientation::tmePoPortrait, "Export To Excel", "Orientation", true, false},
      {"landscape", true, true, TtmePageOrientation::tmePoLandscape, "Export To Excel", "Orientation", false, true},
      {"another orientation", true, true, TtmePageOrientation::tmePoAuto, "Export To Excel", "Orientation", false,
       false},
      {"both off", false, false, TtmePageOrientation::tmePoPortrait, "Export To PDF…", "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    sheet_.SetShowExcelButton(c.Excel);
    sheet_.SetShowOrientationButton(c.Orientation);
    sheet_.PageSetup().SetOrientation(c.Page);
    bool shown = false;
    backend_.Then([&](QDialog& dialog) {
      TtmSpreadSheetPreviewForm& form = Form(dialog);
      shown = true;
      EXPECT_EQ(LastCommand(form.Bar("Output")), c.OutputLast);
      EXPECT_EQ(LastCommand(form.Bar("Format")), c.FormatLast);
      EXPECT_EQ(Command(form.Bar("Output"), "Print…") != nullptr, true);
      const QList<QAction*> items = OrientationItems(form);
      if (c.Orientation) {
        EXPECT_EQ(items.size(), 2);
        EXPECT_EQ(items.value(0)->text(), "Print Preview (Portrait)");
        EXPECT_EQ(items.value(1)->text(), "Print Preview (Landscape)");
        EXPECT_EQ(items.value(0)->isChecked(), c.PortraitChecked);
        EXPECT_EQ(items.value(1)->isChecked(), c.LandscapeChecked);
      } else {
        EXPECT_TRUE(items.isEmpty());
        EXPECT_EQ(Command(form.Bar("Output"), "Export To Excel"), nullptr);
      }
      return int(QDialog::Rejected);
    });
    sheet_.Preview();
    EXPECT_TRUE(shown);
  }
}

TEST_F(SpreadSheetPreviewTest, EventsComeInTheirOrderWithTheHostAsSender) {
  sheet_.SetShowOrientationButton(true);
  QStringList events;
  const auto record = [&](const char* name) {
    return [&events, this, name](QObject* sender) {
      events << name;
      EXPECT_EQ(sender, sheet_.Host());
    };
  };
  sheet_.SetOnBeforePreview([&](QObject* sender) {
    events << "before";
    EXPECT_EQ(sender, sheet_.Host());
    // The facade's own commands come after this event.
    ASSERT_NE(sheet_.PreviewForm(), nullptr);
    EXPECT_EQ(Command(sheet_.PreviewForm()->Bar("Output"), "Export To Excel"), nullptr);
  });
  sheet_.SetOnAfterPreview([&](QObject* sender) {
    events << "after";
    EXPECT_EQ(sender, sheet_.Host());
    EXPECT_EQ(sheet_.PreviewForm(), nullptr);
  });
  sheet_.SetOnChangePortrait(record("portrait"));
  sheet_.SetOnChangeLandscape(record("landscape"));
  backend_.Then([&](QDialog& dialog) {
    events << "shown";
    // 1200 x 1000 is more than the offscreen screen's 800 x 800 holds.
    EXPECT_EQ(dialog.frameGeometry().size(), QSize(800, 800));
    EXPECT_EQ(dialog.windowTitle(), "Print Preview");
    const QList<QAction*> items = OrientationItems(Form(dialog));
    items.value(1)->trigger();
    items.value(0)->trigger();
    return int(QDialog::Rejected);
  });
  sheet_.Preview();
  EXPECT_EQ(events, (QStringList{"before", "shown", "landscape", "portrait", "after"}));
  EXPECT_EQ(sheet_.Host()->windowTitle(), "SmartPrinterForm");
  EXPECT_FALSE(sheet_.Host()->isVisible());
}

// Width and Height are the preview's frame where the screen's work area (the
// offscreen screen: 800 x 800) holds them, else the area's size; the frame is
// centred on the area and lies wholly inside it.
TEST_F(SpreadSheetPreviewTest, ThePreviewTakesItsSizeWhereTheWorkAreaHoldsItElseTheArea) {
  ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 800));
  struct Case {
    QSize Given;
    QRect Frame;
  };
  const Case cases[] = {
      {{1200, 1000}, {0, 0, 800, 800}},  // the facade's default
      {{600, 500}, {100, 150, 600, 500}},
      {{700, 1000}, {50, 0, 700, 800}},
      {{1000, 300}, {0, 250, 800, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.Given.width()).arg(c.Given.height()).toStdString());
    sheet_.SetWidth(c.Given.width());
    sheet_.SetHeight(c.Given.height());
    QRect frame;
    backend_.Then([&](QDialog& dialog) {
      frame = dialog.frameGeometry();
      return int(QDialog::Rejected);
    });
    sheet_.Preview();
    EXPECT_EQ(frame, c.Frame);
  }
}

// The orientation items hand the change to the caller, who refills the
// document and refreshes: the open preview shows the new pages.
TEST_F(SpreadSheetPreviewTest, AnOrientationChangeRedrawsTheOpenPreview) {
  sheet_.SetShowOrientationButton(true);
  sheet_.SetOnChangeLandscape([&](QObject*) {
    sheet_.PageSetup().SetOrientation(TtmePageOrientation::tmePoLandscape);
    sheet_.BeginUpdate();
    for (int row = 3; row < 80; ++row) sheet_.SheetTable().SetCellText(row, 1, QStringLiteral("Line %1").arg(row));
    sheet_.EndUpdate();
    sheet_.Refresh();
  });
  backend_.Then([&](QDialog& dialog) {
    TtmSpreadSheetPreviewForm& form = Form(dialog);
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.PreviewWidget()->orientation(), QPageLayout::Portrait);
    EXPECT_EQ(form.PreviewWidget()->pageCount(), 1);
    OrientationItems(form).value(1)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(form.PreviewWidget()->orientation(), QPageLayout::Landscape);
    // 80 rows of 12.75 points on 595 - 72 = 523 points of landscape page.
    EXPECT_EQ(form.PreviewWidget()->pageCount(), 2);
    EXPECT_EQ(form.findChild<QLabel*>("PageLabel")->text(), "Page 1 of 2");
    form.hide();
    return int(QDialog::Rejected);
  });
  sheet_.Preview();
}

// A folder in the way of the proposed name cannot be replaced: the box says so
// and the preview stays; then a file that exists is replaced once the user
// agrees, and the format is remembered.
TEST_F(SpreadSheetPreviewTest, TheExcelCommandProposesTheDatedNameAndReportsATakenFile) {
  TtmRegistryUtil::SaveString("LastExportedExcelFormat", "xls");
  const QString proposed = "Excel_" + QDate::currentDate().toString("yyMMdd") + ".xls";
  ASSERT_TRUE(QDir(dir_.path()).mkdir(proposed));
  const QString chosen = dir_.filePath("chosen.xlsx");
  ASSERT_TRUE(tmprinttest::WriteTextFile(chosen, "old"));

  bool stayedOpen = false;
  backend_.Then([&](QDialog& dialog) {
    QAction* excel = Command(Form(dialog).Bar("Output"), "Export To Excel");
    excel->trigger();  // into the folder: refused
    stayedOpen = dialog.result() == 0 && sheet_.PreviewForm() == &dialog;
    excel->trigger();  // into an existing file: replaced
    return int(QDialog::Rejected);
  });
  backend_.Then([&](QDialog& ADialog) {
    auto& dialog = static_cast<QFileDialog&>(ADialog);
    EXPECT_EQ(dialog.windowTitle(), "Save to Excel");
    EXPECT_EQ(dialog.nameFilters(), (QStringList{"Excel (*.xlsx)", "Excel 97 - 2003 (*.xls)"}));
    EXPECT_EQ(dialog.selectedNameFilter(), "Excel 97 - 2003 (*.xls)");
    EXPECT_EQ(QFileInfo(dialog.selectedFiles().value(0)).fileName(), proposed);
    dialog.setDirectory(dir_.path());
    dialog.selectFile(dir_.filePath(proposed));
    return int(QDialog::Accepted);
  });
  backend_.ThenAnswer(mrOk);  // the warning box
  backend_.Then([&](QDialog& ADialog) {
    auto& dialog = static_cast<QFileDialog&>(ADialog);
    dialog.selectFile(chosen);
    QMetaObject::invokeMethod(&dialog, "accept", Qt::DirectConnection);
    return dialog.result();
  });
  backend_.ThenAnswer(mrYes);  // replace chosen.xlsx?
  sheet_.Preview();

  ASSERT_EQ(backend_.Shown.size(), 5) << backend_.Shown.join('|').toStdString();
  EXPECT_EQ(backend_.Shown[2], kPreviewFileInUse);
  EXPECT_TRUE(backend_.Shown[4].startsWith("chosen.xlsx already exists.")) << backend_.Shown[4].toStdString();
  EXPECT_TRUE(stayedOpen);
  EXPECT_TRUE(QFileInfo(dir_.filePath(proposed)).isDir());
  EXPECT_TRUE(tmprinttest::XlsxStrings(chosen).contains("MavrelJ"));
  EXPECT_EQ(TtmRegistryUtil::EnsureString("LastExportedExcelFormat", ""), "xlsx");
  ASSERT_EQ(shell_.OpenedUrls.size(), 1);
  EXPECT_EQ(shell_.OpenedUrls[0].toLocalFile(), chosen);
  EXPECT_FALSE(GlobalError.IsError());
}

// The format the user chose is what the next Excel dialog offers first: with
// nothing stored, .xlsx; the .xls filter chosen and "wr" typed writes wr.xls,
// and the next dialog offers .xls; "wr2.xlsx" typed, and the next offers
// .xlsx again.
TEST_F(SpreadSheetPreviewTest, TheNextExcelDialogOffersTheFormatLastChosen) {
  const QString today = QDate::currentDate().toString("yyMMdd");
  sheet_.ExportFileOptions().ExcelOptions.AutoExcuteExcel = false;
  backend_.Then([&](QDialog& dialog) {
    QAction* excel = Command(Form(dialog).Bar("Output"), "Export To Excel");
    for (int i = 0; i < 5; ++i) excel->trigger();
    return int(QDialog::Rejected);
  });
  QStringList offered;  // each dialog's selected filter and proposed name
  const auto save = [&](const QString& ATyped, bool AChooseXls) {
    backend_.Then([&, ATyped, AChooseXls](QDialog& ADialog) {
      auto& dialog = static_cast<QFileDialog&>(ADialog);
      offered << dialog.selectedNameFilter() + " " + QFileInfo(dialog.selectedFiles().value(0)).fileName();
      if (ATyped.isEmpty()) return int(QDialog::Rejected);
      dialog.setDirectory(dir_.path());
      if (AChooseXls) QTest::keyClick(dialog.findChild<QComboBox*>("fileTypeCombo"), Qt::Key_Down);
      dialog.findChild<QLineEdit*>("fileNameEdit")->setText(ATyped);
      QMetaObject::invokeMethod(&dialog, "accept", Qt::DirectConnection);
      return dialog.result();
    });
  };
  save("wr", true);
  save("wr2.xlsx", false);
  // The extension typed in capitals over the proposed .xls counts as .xlsx.
  save("wr3", true);
  save("Name.XLSX", false);
  save("", false);
  sheet_.Preview();

  EXPECT_EQ(offered, (QStringList{"Excel (*.xlsx) Excel_" + today + ".xlsx",
                                  "Excel 97 - 2003 (*.xls) Excel_" + today + ".xls",
                                  "Excel (*.xlsx) Excel_" + today + ".xlsx",
                                  "Excel 97 - 2003 (*.xls) Excel_" + today + ".xls",
                                  "Excel (*.xlsx) Excel_" + today + ".xlsx"}));
  EXPECT_TRUE(tmprinttest::XlsxStrings(dir_.filePath("Name.XLSX")).contains("MavrelJ"));
  QStringList texts;
  for (const QJsonValue& cell : tmprinttest::XlsRead(dir_.filePath("wr.xls"))["cells"].toArray())
    texts << cell["text"].toString();
  EXPECT_TRUE(texts.contains("MavrelJ")) << texts.join('|').toStdString();
  EXPECT_TRUE(tmprinttest::XlsxStrings(dir_.filePath("wr2.xlsx")).contains("MavrelJ"));
  EXPECT_EQ(TtmRegistryUtil::EnsureString("LastExportedExcelFormat", ""), "xlsx");
  EXPECT_FALSE(GlobalError.IsError());
}

// The Excel command's dialog opens where the sheet export's does, with the
// program's folders: the workbook root folder when it names a folder, else
// the default workbook folder.
TEST_F(SpreadSheetPreviewTest, TheExcelDialogOpensWhereTheSheetExportStarts) {
  const QString root = QDir(dir_.path()).filePath("root");
  const QString data = QDir(dir_.path()).filePath("Tallymar Data");
  ASSERT_TRUE(QDir().mkpath(root));
  ASSERT_TRUE(QDir().mkpath(data));
  struct Case {
    const char* Name;
    QString Root;
    QString Opened;
  };
  const Case cases[] = {
      {"the root folder", root, root},
      {"a root folder that is gone", QDir(dir_.path()).filePath("gone"), data},
      {"no root folder stored", "", data},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TtmPrintExportFolder::Install({[&c] { return c.Root; }, [&data] { return data; }});
    QString opened;
    backend_.Then([&](QDialog& dialog) {
      Command(Form(dialog).Bar("Output"), "Export To Excel")->trigger();
      return int(QDialog::Rejected);
    });
    backend_.Then([&](QDialog& ADialog) {
      opened = static_cast<QFileDialog&>(ADialog).directory().absolutePath();
      return int(QDialog::Rejected);
    });
    sheet_.Preview();
    EXPECT_EQ(opened, c.Opened);
  }
  TtmPrintExportFolder::Install({});
}

TEST_F(SpreadSheetPreviewTest, PrintAndPdfCommandsWriteThePages) {
  const QString printed = dir_.filePath("printed.pdf");
  const QString exported = dir_.filePath("exported.pdf");
  backend_.Then([&](QDialog& dialog) {
    Command(Form(dialog).Bar("Output"), "Print…")->trigger();
    Command(Form(dialog).Bar("Output"), "Export To PDF…")->trigger();
    return int(QDialog::Rejected);
  });
  backend_.Then([&](QDialog& ADialog) {
    auto& dialog = static_cast<QPrintDialog&>(ADialog);
    EXPECT_EQ(dialog.windowTitle(), "Print");
    dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
    dialog.printer()->setOutputFileName(printed);
    return int(QDialog::Accepted);
  });
  backend_.Then([&](QDialog& ADialog) {
    auto& dialog = static_cast<QFileDialog&>(ADialog);
    EXPECT_EQ(dialog.windowTitle(), "Save to PDF");
    dialog.selectFile(exported);
    QMetaObject::invokeMethod(&dialog, "accept", Qt::DirectConnection);
    return dialog.result();
  });
  sheet_.Preview();
  for (const QString& path : {printed, exported}) {
    SCOPED_TRACE(path.toStdString());
    const QString text = tmprinttest::PdfText(path);
    EXPECT_TRUE(text.contains("MavrelJ")) << text.toStdString();
    EXPECT_TRUE(text.contains("Page 1 of 1"));
  }
  ASSERT_EQ(shell_.OpenedUrls.size(), 1);  // the exported PDF, not the printed one
  EXPECT_EQ(shell_.OpenedUrls[0].toLocalFile(), exported);
}

// Counts the pixels of the picture's area that are paper white and that are
// dark (text and rules).
std::pair<int, int> WhiteAndDark(const QImage& AImage, const QRect& AArea) {
  int white = 0;
  int dark = 0;
  for (int y = AArea.top(); y <= AArea.bottom(); y += 2) {
    for (int x = AArea.left(); x <= AArea.right(); x += 2) {
      const QColor colour = AImage.pixelColor(x, y);
      if (colour.lightness() > 245) ++white;
      if (colour.lightness() < 100) ++dark;
    }
  }
  return {white, dark};
}

TEST_F(SpreadSheetPreviewTest, RendersAPageWithEveryCommandWhole) {
  sheet_.SetShowOrientationButton(true);
  backend_.Then([&](QDialog& dialog) {
    TtmSpreadSheetPreviewForm& form = Form(dialog);
    // Placed at the size the offscreen screen (800 x 800) holds; drawn here at
    // its 1200 x 1000, as on a screen that holds it.
    EXPECT_EQ(form.frameGeometry().size(), QSize(800, 800));
    form.resize(1200, 1000);
    form.show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(form.PreviewWidget()->pageCount(), 1);
    EXPECT_EQ(form.findChild<QLabel*>("PageLabel")->text(), "Page 1 of 1");
    for (const char* caption : {"Output", "Format", "Close", "Navigation", "Zoom"}) {
      QToolBar* bar = form.Bar(caption);
      EXPECT_NE(bar, nullptr) << caption;
      if (!bar) continue;
      EXPECT_TRUE(bar->isVisible()) << caption;
      for (QAction* action : bar->actions()) {
        EXPECT_TRUE(bar->widgetForAction(action)->isVisible()) << action->text().toStdString();
      }
    }
    tmuitest::ExpectNoClippedText(form);
    EXPECT_TRUE(tmuitest::RenderWindow(form, "print-preview"));
    const QImage picture = form.grab().toImage();
    const QRect pages(form.PreviewWidget()->mapTo(&form, QPoint(0, 0)), form.PreviewWidget()->size());
    const auto [white, dark] = WhiteAndDark(picture, pages);
    const int sampled = (pages.width() / 2) * (pages.height() / 2);
    EXPECT_GT(white, sampled / 5) << "no page shown";
    EXPECT_GT(dark, 20) << "the page is empty";
    form.hide();
    return int(QDialog::Rejected);
  });
  sheet_.Preview();
  EXPECT_EQ(backend_.Shown.size(), 1);
}

}  // namespace

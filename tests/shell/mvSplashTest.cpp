#include "shell/mvSplash.h"

#include "tmUITestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>

namespace {

TEST(SplashTest, APositionBeforeShowIsOnlyStored) {
  TmvSplash splash;
  splash.SetProductCode("TY");
  splash.SetProcessMaxValue(8);
  splash.SetProcessPosition(3);
  splash.SetProgressTitle("Loading options");
  EXPECT_EQ(splash.Form(), nullptr);
  EXPECT_EQ(splash.ProcessPosition(), 3);

  splash.Show();
  TSplashForm* form = splash.Form();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(form->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_FALSE(form->cxProgressBar->isVisible());
  EXPECT_EQ(form->cxProgressBar->minimum(), 0);
  EXPECT_EQ(form->cxProgressBar->maximum(), 8);
  EXPECT_EQ(form->lblInitializing->text(), "Initializing ...");
  EXPECT_TRUE(form->lblTitle->isVisible());
  EXPECT_EQ(form->lblTitle->text(), "Loading options");

  // The first position after Show brings the bar.
  splash.SetProcessPosition(5);
  EXPECT_TRUE(form->cxProgressBar->isVisible());
  EXPECT_EQ(form->cxProgressBar->value(), 5);
  // Titles and range reach the shown form at once.
  splash.SetProgressTitle("Signing in");
  EXPECT_EQ(form->lblTitle->text(), "Signing in");
  splash.SetProcessMaxValue(20);
  EXPECT_EQ(form->cxProgressBar->maximum(), 20);

  splash.Hide();
  EXPECT_EQ(splash.Form(), nullptr);
}

TEST(SplashTest, WithoutATitleTheTitleLineStaysHidden) {
  TmvSplash splash;
  splash.Show();
  EXPECT_FALSE(splash.Form()->lblTitle->isVisible());
  splash.Hide();
  // A new Show makes a new form that takes the stored position only when set again.
  splash.SetProcessPosition(7);
  splash.Show();
  EXPECT_FALSE(splash.Form()->cxProgressBar->isVisible());
}

TEST(SplashTest, TheProductCodeChoosesThePicture) {
  struct Case {
    const char* Code;
    int Picture;
  };
  // "XX" leaves the picture the form already shows (the Tallymar one).
  const Case cases[] = {{"OV", 0}, {"TY", 1}, {"TM", 1}, {"VQ", 2}, {"XX", 1}, {"", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Code);
    TmvSplash splash;
    splash.SetProductCode(c.Code);
    splash.Show();
    EXPECT_EQ(splash.Form()->PictureIndex(), c.Picture);
  }
  // The three pictures differ.
  const QImage a = TSplashForm::SplashPicture(0).toImage();
  const QImage b = TSplashForm::SplashPicture(1).toImage();
  const QImage c = TSplashForm::SplashPicture(2).toImage();
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
}

TEST(SplashTest, RendersWithNothingClipped) {
  TmvSplash splash;
  splash.SetProductCode("TY");
  splash.SetProgressTitle("Opening the workbook window");
  splash.Show();
  splash.SetProcessPosition(40);
  TSplashForm* form = splash.Form();
  EXPECT_TRUE(tmuitest::RenderWindow(*form, "Splash"));
  tmuitest::ExpectNoClippedText(*form);
  // The bar lies inside the form below the title.
  const QRect bar(form->cxProgressBar->mapTo(form, QPoint(0, 0)), form->cxProgressBar->size());
  EXPECT_TRUE(form->rect().contains(bar));
  EXPECT_GT(bar.top(), form->lblTitle->geometry().bottom());
}

}  // namespace

// The splash never covers a box: while a modal window is up the splash steps
// aside, and it is back when the last box has gone; other windows leave it.
TEST(SplashTest, StepsAsideForEveryBoxAndComesBackAfterTheLast) {
  TmvSplash splash;
  splash.SetProgressTitle("Checking Extentions ...");
  splash.Show();
  TSplashForm* form = splash.Form();
  ASSERT_TRUE(form->isVisible());

  QWidget plain;
  plain.show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(form->isVisible()) << "a window that is not modal leaves the splash";

  QDialog first;
  first.setModal(true);
  first.show();
  EXPECT_FALSE(form->isVisible()) << "the splash is gone as soon as the box shows";
  EXPECT_TRUE(splash.IsSteppedAside());
  QDialog second;
  second.setModal(true);
  second.show();
  first.hide();
  QCoreApplication::processEvents();
  EXPECT_FALSE(form->isVisible()) << "one box is still up";
  // A title set meanwhile is kept for the splash's return.
  splash.SetProgressTitle("Signing in now ...");
  second.hide();
  EXPECT_TRUE(form->isVisible()) << "the splash is back when the last box has gone";
  EXPECT_FALSE(splash.IsSteppedAside());
  EXPECT_EQ(form->lblTitle->text(), "Signing in now ...");

  // A splash shown while a box is up waits for the box.
  splash.Hide();
  QDialog third;
  third.setModal(true);
  third.show();
  splash.Show();
  EXPECT_FALSE(splash.Form()->isVisible());
  third.hide();
  EXPECT_TRUE(splash.Form()->isVisible());
  splash.Hide();
}

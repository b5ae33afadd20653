#include "shell/mvSplash.h"

#include "tmUITestSupport.h"

#include <gtest/gtest.h>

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

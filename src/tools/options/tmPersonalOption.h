#pragma once

// The Personal Information page of the options (336 x 356) and its frame: the
// author block of printed sheets (department, title, name, company, phone,
// e-mail; 50 characters each), whether to hide it when printing or exporting,
// and the four approval captions (10 characters each). OptionData is the
// personal part of the options, copied one to one. Enter and Down move to the
// next text field in that order, Up to the previous one; Enter never closes
// the dialog from here.

#include "tools/options/tmOptionPageParts.h"

#include "common/types/tmType.h"

#include <array>

class QCheckBox;
class TmvcxTextEdit;
class TtmPersonalOptionFrame;

class TtmPersonalOption : public TtmOptionPageControl {
  Q_OBJECT
 public:
  static constexpr QSize kDesignSize{336, 356};

  explicit TtmPersonalOption(QWidget* AParent = nullptr);

  TtmrPersonalOption GetOptionData() const;
  void SetOptionData(const TtmrPersonalOption& AData);
  TtmPersonalOptionFrame* Frame() const { return FFrame; }

 private:
  TtmPersonalOptionFrame* FFrame;
};

class TtmPersonalOptionFrame : public QWidget {
  Q_OBJECT
 public:
  explicit TtmPersonalOptionFrame(QWidget* AParent);

  void SetData(const TtmrPersonalOption& AData);
  void GetData(TtmrPersonalOption& AData) const;
  // The text fields in their walking order: the six author fields, then the
  // four approvals.
  QList<TmvcxTextEdit*> Fields() const;

  TmvcxTextEdit* mvcxteDepartment;
  TmvcxTextEdit* mvcxteTitle;
  TmvcxTextEdit* mvcxteName;
  TmvcxTextEdit* mvcxteCompany;
  TmvcxTextEdit* mvcxtePhone;
  TmvcxTextEdit* mvcxteEmail;
  QCheckBox* cxcbRemoveAuthorOnSave;
  std::array<TmvcxTextEdit*, 4> mvcxteApproval{};

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

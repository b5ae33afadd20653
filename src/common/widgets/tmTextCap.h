#pragma once

// The one cap of the program's text fields: grid cell editors, line edits of
// windows and dialogs, the line edit of an editable combo box. A cap counts
// UTF-16 units, as QLineEdit's maximum length does, and never takes half a
// character:
// - a typed character beyond U+FFFF (an emoji, a rare CJK ideograph: two
//   units) that does not fit whole is not taken;
// - a pasted (or set) text is cut before its last whole character that fits;
// - a lone surrogate never stays in the text, so none reaches a record.
// QLineEdit cuts an insert at its maximum length between the two halves of a
// pair; the field's validator, a guard the cap installs, takes the half out
// again before the field reports its text. (The field's undo history starts
// afresh then, and it still counts as modified by the user.) A validator of
// the field's own (figures only) must be set before the cap: the guard asks
// it about every text and keeps its verdict.

class QLineEdit;

class TtmTextCap {
 public:
  // Caps the field at ACap units (0 or less: no cap of its own, only Qt's
  // largest length) and guards it; may be called again with another cap.
  static void Set(QLineEdit* AEdit, int ACap);
};

// The reader of the print templates (format: data/print/README.md). Unknown keys
// and values are errors, so that a typing mistake in a hand-written template is
// found at its first load instead of on paper.
#include "print/tmSpreadSheetDocument.h"
#include "print/tmSpreadSheetFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Spreadsheet limits; a range may define at most kTemplateMaxAreaCells cells,
// so that a mistyped range cannot make millions of cells.
constexpr int kTemplateMaxRows = 1048576;
// The last column is "XFD": 24 * 676 + 6 * 26 + 4 = 16384.
constexpr int kTemplateMaxColumns = 16384;
constexpr qint64 kTemplateMaxAreaCells = 100000;
// The longest chain of styles each based on the next (the style itself counted):
// the longest chain in the shipped templates holds four.
constexpr int kTemplateMaxStyleDepth = 64;

// "notes" is accepted here, in a style and in a cell entry, but no code of the reader evaluates
// it; it gives the template's writer a place for remarks.
const QSet<QString> kTemplateTopKeys = {"orientation", "defaultColumnWidth", "defaultRowHeight",
                                        "columns",     "rows",               "styles",
                                        "cells",       "notes"};
const QSet<QString> kTemplateStyleKeys = {"base",  "font",  "size",   "bold",   "italic",      "underline",
                                          "color", "fill",  "align",  "valign", "wrap",        "border",
                                          "borderColor", "notes"};
const QSet<QString> kTemplateCellKeys = {"at", "text", "style", "merge", "notes"};

// The words are matched exactly, so "Thin" is refused. The same holds for the alignments below.
const std::map<QString, TtmeCellBorderLine> kTemplateBorderLines = {
    {"none", TtmeCellBorderLine::None},     {"thin", TtmeCellBorderLine::Thin},
    {"medium", TtmeCellBorderLine::Medium}, {"thick", TtmeCellBorderLine::Thick},
    {"dashed", TtmeCellBorderLine::Dashed}, {"dotted", TtmeCellBorderLine::Dotted},
    {"double", TtmeCellBorderLine::Double}, {"hair", TtmeCellBorderLine::Hair}};
const std::map<QString, TtmeCellHAlign> kTemplateHAligns = {{"general", TtmeCellHAlign::General},
                                                            {"left", TtmeCellHAlign::Left},
                                                            {"center", TtmeCellHAlign::Center},
                                                            {"right", TtmeCellHAlign::Right}};
const std::map<QString, TtmeCellVAlign> kTemplateVAligns = {
    {"top", TtmeCellVAlign::Top}, {"center", TtmeCellVAlign::Center}, {"bottom", TtmeCellVAlign::Bottom}};
const char* const kTemplateSides[] = {"left", "top", "right", "bottom"};  // TtmeCellBorderSide order

// A failure while reading; its text is the reason shown to the user.
struct TemplateError {
  QString Reason;
};

// Throws up to ReadTemplate, which turns the reason into its error text. Being noreturn, it lets
// the helpers below go on without a return after a failed check.
[[noreturn]] void TemplateFail(const QString& AText) { throw TemplateError{AText}; }

// Run on the template itself, on each style, on each cell entry and on an object of border sides,
// so that a misspelt key is reported together with its place.
void TemplateCheckKeys(const QJsonObject& AObject, const QSet<QString>& AAllowed, const QString& AWhere) {
  for (const QString& key : AObject.keys()) {
    if (!AAllowed.contains(key)) TemplateFail(QStringLiteral("%1: unknown key \"%2\"").arg(AWhere, key));
  }
}

// Both bounds are allowed values. A number written as a text, such as "12", is refused.
double TemplateNumber(const QJsonValue& AValue, const QString& AWhere, double AMin, double AMax) {
  if (!AValue.isDouble()) TemplateFail(QStringLiteral("%1: a number is expected").arg(AWhere));
  const double value = AValue.toDouble();
  if (value < AMin || value > AMax)
    TemplateFail(QStringLiteral("%1: %2 is outside %3 to %4").arg(AWhere).arg(value).arg(AMin).arg(AMax));
  return value;
}

bool TemplateBoolean(const QJsonValue& AValue, const QString& AWhere) {
  if (!AValue.isBool()) TemplateFail(QStringLiteral("%1: true or false is expected").arg(AWhere));
  return AValue.toBool();
}

QString TemplateText(const QJsonValue& AValue, const QString& AWhere) {
  if (!AValue.isString()) TemplateFail(QStringLiteral("%1: a text is expected").arg(AWhere));
  return AValue.toString();
}

template <typename T>
T TemplateChoice(const std::map<QString, T>& AChoices, const QJsonValue& AValue, const QString& AWhere) {
  const auto it = AChoices.find(TemplateText(AValue, AWhere));
  // AValue.toString() gives the real word here, because TemplateText has already refused a value
  // that is no text.
  if (it == AChoices.end()) TemplateFail(QStringLiteral("%1: \"%2\" is no known value").arg(AWhere, AValue.toString()));
  return it->second;
}

QColor TemplateColour(const QJsonValue& AValue, const QString& AWhere) {
  // Checked before QColor sees the text, since QColor would also take colour names and shorter or
  // longer forms.
  static const QRegularExpression rgb(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
  const QString text = TemplateText(AValue, AWhere);
  if (!rgb.match(text).hasMatch()) TemplateFail(QStringLiteral("%1: \"%2\" is no colour #RRGGBB").arg(AWhere, text));
  return QColor(text);
}

// "B2" or "B2:D5" to an area.
TtmrCellArea TemplateArea(const QString& AName, const QString& AWhere) {
  // Splitting gives at least one part, even for an empty name, so first() and last() can be used
  // without a check.
  const QStringList parts = AName.split(QLatin1Char(':'));
  TtmrCellArea area;
  if (parts.size() > 2 || !tmspreadsheet::ParseCellName(parts.first(), area.Top, area.Left))
    TemplateFail(QStringLiteral("%1: \"%2\" is no cell or range").arg(AWhere, AName));
  // A single cell is an area of one: "B2" gives row 1 and column 1 at both ends. "B2:D5" then
  // moves the bottom to row 4 and the right to column 3, which makes 12 cells.
  area.Bottom = area.Top;
  area.Right = area.Left;
  if (parts.size() == 2 && !tmspreadsheet::ParseCellName(parts.last(), area.Bottom, area.Right))
    TemplateFail(QStringLiteral("%1: \"%2\" is no cell or range").arg(AWhere, AName));
  // Must come before the count below, which is meaningful only when both sides are at least 1.
  if (area.Bottom < area.Top || area.Right < area.Left)
    TemplateFail(QStringLiteral("%1: \"%2\" must name its top-left cell first").arg(AWhere, AName));
  // Counted in 64 bits, because the largest range, 1048576 by 16384 cells, does not fit in an int.
  const qint64 cells = qint64(area.Bottom - area.Top + 1) * (area.Right - area.Left + 1);
  if (cells > kTemplateMaxAreaCells)
    TemplateFail(QStringLiteral("%1: \"%2\" holds more than %3 cells").arg(AWhere, AName).arg(kTemplateMaxAreaCells));
  return area;
}

// "B" or "B:D" (columns), "3" or "3:5" (rows, 1-based): the first and last index.
std::pair<int, int> TemplateSpan(const QString& AName, bool AColumns, const QString& AWhere) {
  // For a single name, first() and last() are the same part, so both ends get the same index: "B"
  // gives {1, 1}, "B:D" gives {1, 3} and the rows "3:5" give {2, 4}.
  const QStringList parts = AName.split(QLatin1Char(':'));
  int first = -1;
  int last = -1;
  const auto parse = [&](const QString& part, int& index) {
    int row = 0;
    // The letters are checked before the "1" is added, because "B2" would otherwise become "B21"
    // and pass as a cell name. The column limit is left to ParseCellName.
    static const QRegularExpression letters(QStringLiteral("^[A-Z]+$"));
    if (AColumns)
      return letters.match(part).hasMatch() && tmspreadsheet::ParseCellName(part + QLatin1Char('1'), row, index);
    bool ok = false;
    // A part that is no number gives ok = false. "0" becomes index -1 and is refused by the range
    // check, and the plus sign is refused separately because toInt accepts it.
    index = part.toInt(&ok) - 1;
    return ok && index >= 0 && index < kTemplateMaxRows && !part.startsWith(QLatin1Char('+'));
  };
  if (parts.size() > 2 || !parse(parts.first(), first) || !parse(parts.last(), last) || last < first)
    TemplateFail(QStringLiteral("%1: \"%2\" is no %3").arg(AWhere, AName, AColumns ? "column or column range"
                                                                         : "row or row range"));
  return {first, last};
}

// Applies one parsed template to a document. It keeps a reference to the root object, which must
// therefore outlive the reader. Every failure leaves Read as a TemplateError.
class TemplateReader {
 public:
  TemplateReader(const QJsonObject& ARoot, TtmSpreadSheetDocument& ADocument)
      : FRoot(ARoot), FDocument(ADocument) {}

  // The styles must be resolved before the cells are read, because the cells refer to them by name
  // and the default style has to be in the document by then. What has been read is applied at
  // once, so a later failure does not take it back.
  void Read() {
    TemplateCheckKeys(FRoot, kTemplateTopKeys, QStringLiteral("template"));
    if (FRoot.contains("orientation")) {
      const QString orientation = TemplateText(FRoot["orientation"], QStringLiteral("orientation"));
      if (orientation == QLatin1String("portrait"))
        FDocument.Page().Orientation = TtmePageOrientation::tmePoPortrait;
      else if (orientation == QLatin1String("landscape"))
        FDocument.Page().Orientation = TtmePageOrientation::tmePoLandscape;
      else
        TemplateFail(QStringLiteral("orientation: \"%1\" is neither portrait nor landscape").arg(orientation));
    }
    if (FRoot.contains("defaultColumnWidth"))
      FDocument.SetDefaultColumnWidth(TemplateNumber(FRoot["defaultColumnWidth"], "defaultColumnWidth", 0, 255));
    if (FRoot.contains("defaultRowHeight"))
      FDocument.SetDefaultRowHeight(TemplateNumber(FRoot["defaultRowHeight"], "defaultRowHeight", 0, 409));
    ReadSizes(QStringLiteral("columns"), true);
    ReadSizes(QStringLiteral("rows"), false);
    ReadStyles();
    ReadCells();
  }

 private:
  QJsonObject Object(const QString& AKey) {
    const QJsonValue value = FRoot[AKey];
    // A missing key counts as an empty object. An explicit null is a value of its own and fails
    // the check below.
    if (value.isUndefined()) return {};
    if (!value.isObject()) TemplateFail(QStringLiteral("%1: an object is expected").arg(AKey));
    return value.toObject();
  }

  void ReadSizes(const QString& AKey, bool AColumns) {
    const QJsonObject sizes = Object(AKey);
    // Where two keys cover the same index, the one iterated last sets the size: with "A:C" and
    // "B", column B ends with its own width.
    for (auto it = sizes.begin(); it != sizes.end(); ++it) {
      const QString where = QStringLiteral("%1 \"%2\"").arg(AKey, it.key());
      const auto [first, last] = TemplateSpan(it.key(), AColumns, where);
      // Zero is allowed and has a meaning: WriteXlsx exports such a column or row as hidden.
      const double size = TemplateNumber(it.value(), where, 0, AColumns ? 255 : 409);
      for (int index = first; index <= last; ++index) {
        if (AColumns) FDocument.SetColumnWidth(index, size);
        else FDocument.SetRowHeight(index, size);
      }
    }
  }

  void ReadStyles() {
    FStyleDefinitions = Object(QStringLiteral("styles"));
    // Resolved first, so that the other styles find "default" ready in FStyles when their chains
    // reach it.
    if (FStyleDefinitions.contains("default")) FDocument.SetDefaultStyle(ResolveStyle("default"));
    // The results are dropped here but stay in FStyles. Resolving every name also reports a faulty
    // style that no cell uses.
    for (const QString& name : FStyleDefinitions.keys()) ResolveStyle(name);
  }

  // The style of the name with its base styles applied; every style without a
  // base starts from "default". The chain of bases is walked in a loop, not by
  // recursion, so that a long chain cannot exhaust the stack; a chain deeper than
  // kTemplateMaxStyleDepth styles, or one that comes back to a style on it, is
  // refused.
  TtmrCellStyle ResolveStyle(const QString& AName) {
    // A style is resolved once; later calls, such as those from ReadCell, get the stored result.
    if (const auto it = FStyles.find(AName); it != FStyles.end()) return it->second.Style;
    std::vector<std::pair<QString, QJsonObject>> chain;  // AName first, its bases after it
    QSet<QString> onChain;
    TResolved base;  // what the last style of the chain starts from
    // Walks from the asked style towards its bases and stops at a resolved style or at one without
    // a further base. With "default" resolved, "head" without a base and "title" based on "head",
    // asking for "title" collects title and head and then starts from the stored "default".
    for (QString name = AName;;) {
      if (const auto it = FStyles.find(name); it != FStyles.end()) {
        base = it->second;
        break;
      }
      const QString where = QStringLiteral("style \"%1\"").arg(name);
      if (!FStyleDefinitions.contains(name)) TemplateFail(QStringLiteral("%1 is not defined").arg(where));
      // With a based on b and b based on a, the third step meets a again. "default" cannot have a
      // base either: a base without its own base leads back to "default".
      if (onChain.contains(name)) TemplateFail(QStringLiteral("%1 is its own base").arg(where));
      // Tested before the style is added, so the chain never holds more than 64 definitions,
      // however long the template's chain is.
      if (chain.size() == std::size_t(kTemplateMaxStyleDepth)) TemplateFail(DepthError(AName));
      const QJsonValue value = FStyleDefinitions[name];
      if (!value.isObject()) TemplateFail(QStringLiteral("%1: an object is expected").arg(where));
      const QJsonObject definition = value.toObject();
      TemplateCheckKeys(definition, kTemplateStyleKeys, where);
      chain.emplace_back(name, definition);
      onChain.insert(name);
      // An explicit base wins over the implied "default". "default" itself does not get the
      // implied base, which is what ends the walk.
      if (definition.contains("base")) name = TemplateText(definition["base"], where + " base");
      else if (name != QLatin1String("default") && FStyleDefinitions.contains("default")) name = QStringLiteral("default");
      else break;
    }
    // The loop counted the newly walked styles alone. A stored base of depth 60 under 5 new styles
    // makes 65 and is refused here.
    if (chain.size() + std::size_t(base.Depth) > std::size_t(kTemplateMaxStyleDepth)) TemplateFail(DepthError(AName));
    // From the deepest base up to the style asked for, each stored on the way.
    TResolved resolved = base;
    // Walked backwards, so that the settings of a derived style overwrite those of its base. In
    // the example above "default" has depth 1, "head" gets 2 and "title" 3.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      ApplyStyle(it->second, QStringLiteral("style \"%1\"").arg(it->first), resolved.Style);
      ++resolved.Depth;
      FStyles[it->first] = resolved;
    }
    return resolved.Style;
  }

  static QString DepthError(const QString& AName) {
    return QStringLiteral("style \"%1\": its chain of base styles is longer than %2 styles")
        .arg(AName)
        .arg(kTemplateMaxStyleDepth);
  }

  // Changes just the settings the definition names; all others keep the value AStyle came with,
  // which is how a style inherits from its base.
  static void ApplyStyle(const QJsonObject& ADefinition, const QString& AWhere, TtmrCellStyle& AStyle) {
    const auto has = [&](const char* key) { return ADefinition.contains(QLatin1String(key)); };
    const auto where = [&](const char* key) { return QStringLiteral("%1 %2").arg(AWhere, key); };
    if (has("font")) AStyle.FontFamily = TemplateText(ADefinition["font"], where("font"));
    if (has("size")) AStyle.FontSize = TemplateNumber(ADefinition["size"], where("size"), 1, 409);
    if (has("bold")) AStyle.Bold = TemplateBoolean(ADefinition["bold"], where("bold"));
    if (has("italic")) AStyle.Italic = TemplateBoolean(ADefinition["italic"], where("italic"));
    if (has("underline")) AStyle.Underline = TemplateBoolean(ADefinition["underline"], where("underline"));
    if (has("color")) AStyle.TextColor = TemplateColour(ADefinition["color"], where("color"));
    if (has("fill")) {
      // "none" sets an invalid colour and so removes a fill taken over from the base. XlsxFormat
      // writes no fill for an invalid colour.
      const QJsonValue fill = ADefinition["fill"];
      AStyle.FillColor = fill.isString() && fill.toString() == QLatin1String("none")
                             ? QColor()
                             : TemplateColour(fill, where("fill"));
    }
    if (has("align")) AStyle.HAlign = TemplateChoice(kTemplateHAligns, ADefinition["align"], where("align"));
    if (has("valign")) AStyle.VAlign = TemplateChoice(kTemplateVAligns, ADefinition["valign"], where("valign"));
    if (has("wrap")) AStyle.Wrap = TemplateBoolean(ADefinition["wrap"], where("wrap"));
    if (has("borderColor")) AStyle.BorderColor = TemplateColour(ADefinition["borderColor"], where("borderColor"));
    // The border has to stay the last setting, because this return and the one below end the
    // method.
    if (!has("border")) return;
    const QJsonValue border = ADefinition["border"];
    if (border.isString()) {
      // One word sets all four sides, "none" included, which removes inherited borders.
      AStyle.Borders.fill(TemplateChoice(kTemplateBorderLines, border, where("border")));
      return;
    }
    if (!border.isObject()) TemplateFail(QStringLiteral("%1: a line or an object of sides is expected").arg(where("border")));
    const QJsonObject sides = border.toObject();
    TemplateCheckKeys(sides, {"left", "top", "right", "bottom"}, where("border"));
    // Sides not named keep the base's line: over a base with "thin" all round, {"bottom": "thick"}
    // changes the bottom alone.
    for (std::size_t side = 0; side < 4; ++side) {
      const QString key = QLatin1String(kTemplateSides[side]);
      if (sides.contains(key))
        AStyle.Borders[side] = TemplateChoice(kTemplateBorderLines, sides[key], where("border") + ' ' + key);
    }
  }

  void ReadCells() {
    const QJsonValue value = FRoot["cells"];
    if (value.isUndefined()) return;
    if (!value.isArray()) TemplateFail(QStringLiteral("cells: a list is expected"));
    const QJsonArray entries = value.toArray();
    // The entries are applied in list order, so for a cell covered twice the later entry's style
    // and text are set last.
    for (qsizetype i = 0; i < entries.size(); ++i) {
      QString where = QStringLiteral("cell entry %1").arg(i + 1);
      if (!entries[i].isObject()) TemplateFail(QStringLiteral("%1: an object is expected").arg(where));
      const QJsonObject entry = entries[i].toObject();
      // Tested before the unknown keys, so that the messages from here on can name the cell as
      // well as the entry number, which counts from 1.
      if (!entry.contains("at")) TemplateFail(QStringLiteral("%1: \"at\" is missing").arg(where));
      where += QStringLiteral(" (\"%1\")").arg(entry["at"].toString());
      TemplateCheckKeys(entry, kTemplateCellKeys, where);
      ReadCell(entry, where);
    }
  }

  // Works in a fixed order: the area and the merge mode are checked and the style resolved before
  // the document is touched, then come the cells, the merges and last the text.
  void ReadCell(const QJsonObject& AEntry, const QString& AWhere) {
    const TtmrCellArea area = TemplateArea(TemplateText(AEntry["at"], AWhere), AWhere);
    const bool single = area.Top == area.Bottom && area.Left == area.Right;
    // "merge": true merges the range; "rows" makes each of its rows one cell
    // (the reserved rows of an item block), merged where it spans columns.
    bool merge = false;
    bool mergeRows = false;
    if (AEntry.contains("merge")) {
      const QJsonValue value = AEntry["merge"];
      mergeRows = value.isString() && value.toString() == QLatin1String("rows");
      if (!mergeRows && !value.isBool())
        TemplateFail(QStringLiteral("%1 merge: true, false or \"rows\" is expected").arg(AWhere));
      // For "rows" toBool() answers false, so merge and mergeRows are never both set.
      merge = value.toBool();
    }
    // Concerns true alone; "rows" on a single cell is accepted and merges nothing.
    if (merge && single) TemplateFail(QStringLiteral("%1: a merge needs a range").arg(AWhere));
    std::optional<TtmrCellStyle> style;
    if (AEntry.contains("style")) style = ResolveStyle(TemplateText(AEntry["style"], AWhere + " style"));
    for (int row = area.Top; row <= area.Bottom; ++row) {
      for (int col = area.Left; col <= area.Right; ++col) {
        // Without a style, a cell that an earlier entry made is left as it is, and a missing one
        // is created with an empty text.
        if (style) FDocument.SetCellStyle(row, col, *style);
        else if (!FDocument.CellExists(row, col)) FDocument.SetCellText(row, col, QString());
      }
    }
    if (merge) FDocument.MergeCells(area);
    // "B5:D7" becomes the three merges B5:D5, B6:D6 and B7:D7. The loop does not run at all unless
    // "rows" was given and the area is wider than one column.
    for (int row = area.Top; mergeRows && area.Right > area.Left && row <= area.Bottom; ++row)
      FDocument.MergeCells({row, area.Left, row, area.Right});
    if (!AEntry.contains("text")) return;
    // The text goes into the top-left cell of the area. With "rows" that means the first row
    // alone; the other rows get none.
    if (!single && !merge && !mergeRows)
      TemplateFail(QStringLiteral("%1: a text needs one cell or a merge").arg(AWhere));
    const QJsonValue text = AEntry["text"];
    // A number is stored as text, so 2.50 in the template shows as "2.5".
    if (text.isDouble()) FDocument.SetCellText(area.Top, area.Left, QString::number(text.toDouble()));
    else FDocument.SetCellText(area.Top, area.Left, TemplateText(text, AWhere + " text"));
  }

  const QJsonObject& FRoot;
  TtmSpreadSheetDocument& FDocument;
  QJsonObject FStyleDefinitions;
  // A resolved style and the length of its chain (the style itself and its bases).
  struct TResolved {
    TtmrCellStyle Style;
    int Depth = 0;
  };
  // Filled by ResolveStyle and shared by ReadStyles and ReadCells, so that a common base is
  // applied once.
  std::map<QString, TResolved> FStyles;
};

}  // namespace

namespace tmspreadsheet {

// Letters count from 1 without a zero digit, hence the n - 1 in both places. Column 27 starts with
// n = 28: 27 % 26 gives "B", then n = 1 gives "A", so the name is "AB". Column 25 is "Z" and 26 is
// "AA".
QString ColumnName(int ACol) {
  QString name;
  for (int n = ACol + 1; n > 0; n = (n - 1) / 26) name.prepend(QChar('A' + (n - 1) % 26));
  return name;
}

// The reverse of ColumnName, with the row added: "AB12" gives col = 1 * 26 + 2 = 28 and so column
// 27, row 11. Lower case, row 0 and leading zeros are refused. ARow and ACol are written on
// success only.
bool ParseCellName(const QString& AName, int& ARow, int& ACol) {
  // Three letters and seven digits at most keep both numbers within an int; the exact limits are
  // tested below.
  static const QRegularExpression cell(QStringLiteral("^([A-Z]{1,3})([1-9][0-9]{0,6})$"));
  const QRegularExpressionMatch match = cell.match(AName);
  if (!match.hasMatch()) return false;
  int col = 0;
  for (const QChar c : match.captured(1)) col = col * 26 + (c.unicode() - 'A' + 1);
  const int row = match.captured(2).toInt();
  if (col > kTemplateMaxColumns || row > kTemplateMaxRows) return false;
  ARow = row - 1;
  ACol = col - 1;
  return true;
}

// Answers false with the reason in AError, which is left alone on success. After a failure the
// document may hold part of the template.
bool ReadTemplate(const QByteArray& AJson, TtmSpreadSheetDocument& ADocument, QString& AError) {
  QJsonParseError parseError;
  const QJsonDocument json = QJsonDocument::fromJson(AJson, &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    AError = QStringLiteral("not a template: %1 at offset %2").arg(parseError.errorString()).arg(parseError.offset);
    return false;
  }
  if (!json.isObject()) {
    AError = QStringLiteral("not a template: the text is no JSON object");
    return false;
  }
  // A named object, because the reader holds a reference to it for the whole of Read.
  const QJsonObject root = json.object();
  try {
    TemplateReader(root, ADocument).Read();
  } catch (const TemplateError& error) {
    AError = error.Reason;
    return false;
  }
  return true;
}

}  // namespace tmspreadsheet

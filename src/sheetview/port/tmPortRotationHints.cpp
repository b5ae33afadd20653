/*
 * Chooses the tool tip for one cell of a port row from the column index and the row's values.
 * GetCellHint is the entry point: it fills a hint record that the caller owns, either with a
 * single text, a single number or a pair of label and value blocks. The (S)ECA column takes its
 * wording from SecaText, which depends on nothing but its two arguments. A column or value that
 * has nothing to explain leaves the record as it came in, so the caller must pass one that already
 * means "no hint".
 */
#include "sheetview/port/tmPortRotationHints.h"

#include "common/types/tmmvType.h"
#include "sheetview/port/tmPortRotationColumns.h"
#include "ui/tmViewUtils.h"

namespace {

void SingleText(TtmrGridToolTipCellHint& AHint, const QString& AText) {
  AHint.HintType = TtmeGridToolTipCellHintType::tmeGttchtSingleText;
  AHint.TextHint = AText;
}

// Hands over the raw number, not a formatted text. An exact zero returns before the record is
// touched, so a blank or zero cell shows no tip, while a value as small as 0.0001 still gets one.
void SingleFloat(TtmrGridToolTipCellHint& AHint, const TtmrViewSet& ACell) {
  const double value = ACell.GetFloat();
  if (value == 0) return;
  AHint.HintType = TtmeGridToolTipCellHintType::tmeGttchtSingleFloat;
  AHint.FloatHint = value;
}

// Goes through a temporary TtmViewData because FormatFloat takes the view data type, not a plain
// double. The fixed format shows decimals that the column's own format may cut.
QString SixDecimals(const TtmrViewSet& ACell) {
  TtmViewData data;
  data.SetFloat(ACell.GetFloat());
  return TtmViewUtils::FormatFloat(QStringLiteral(",0.000000"), data);
}

}  // namespace

// Sorts by port kind first and by incoming route second. The kind is compared as exact,
// case-sensitive text, so the spelling must match what PortLsType holds. For example, "SecaPort"
// with tmePcrtFullECA gives the text for port and whole route.
QString TtmPortRotationHints::SecaText(const QString& APortLsType, TtmePortComingRouteType ARoute) {
  using R = TtmePortComingRouteType;
  if (APortLsType == QLatin1String("SecaPort") || APortLsType == QLatin1String("SecaCustomPort")) {
    switch (ARoute) {
      case R::tmePcrtSomeECA:
        return QStringLiteral(
            "This port and some of coming route is in (S)ECA. \r\n(S)ECA port and route are calculated with "
            "low sulfur bunker.");
      case R::tmePcrtFullECA:
        return QStringLiteral(
            "This port and all coming route is in (S)ECA.\r\n(S)ECA port and route are calculated with low "
            "sulfur bunker.");
      // None and Normal share this text, since for these two kinds only an (S)ECA part of the
      // route changes the wording.
      default:
        return QStringLiteral("This port is in (S)ECA.\r\nIt is calculated with low sulfur bunker.");
    }
  }
  if (APortLsType == QLatin1String("SecaCustomPortAndDistance")) {
    // Here None and Normal differ: without a route kind the text speaks of the steaming to the
    // port as well. There is no default, so a route value outside these four cases would go on to
    // the texts below.
    switch (ARoute) {
      case R::tmePcrtNone:
        return QStringLiteral("Use low sulfur bunker at this port and steaming to this port.");
      case R::tmePcrtNormal:
        return QStringLiteral("This port is in (S)ECA.\r\nIt is calculated with low sulfur bunker. ");
      case R::tmePcrtSomeECA:
        return QStringLiteral(
            "This port and some of coming route is in (S)ECA.\r\n(S)ECA port and route are calculated with "
            "low sulfur bunker.");
      case R::tmePcrtFullECA:
        return QStringLiteral(
            "This port and all coming route is in (S)ECA. \r\n(S)ECA port and route are calculated with low "
            "sulfur bunker.");
    }
  }
  // Reached by the empty kind and by a kind text not matched above, both of which are worded as a
  // port outside (S)ECA.
  switch (ARoute) {
    case R::tmePcrtSomeECA:
      return QStringLiteral(
          "This port is not in (S)ECA but some of coming route is in (S)ECA.\r\n(S)ECA route is calculated "
          "with low sulfur bunker.");
    case R::tmePcrtFullECA:
      return QStringLiteral(
          "This port is not in (S)ECA but all coming route is in (S)ECA.\r\n(S)ECA route is calculated with "
          "low sulfur bunker.");
    default:
      return QStringLiteral("This port is not in (S)ECA.\r\nIt is calculated with high sulfur bunker.");
  }
}

void TtmPortRotationHints::GetCellHint(const TtmrPortViewItem& AItem, int AItemIndex, TtmeTimeType ATimeUnit,
                                       ItmPortViewTable* APTD, TtmrGridToolTipCellHint& AHint) {
  if (!APTD || AItem.IsEmpty()) return;
  // Needed by the columns whose text describes a port. A row can be non-empty and still have no
  // port, and such a row gets no (S)ECA or crane tip.
  const bool hasPort = !AItem.Port.Data.IsNone();
  switch (AItemIndex) {
    case tmPortColumn::PortName:
      if (AItem.IsSynchronized) {
        AHint.HintType = TtmeGridToolTipCellHintType::tmeGttchtValue;
        AHint.TextHint = QStringLiteral("Port\r\nCargo\r\nAccount");
        // The three values go into one arg call, which replaces all markers in a single pass.
        // Chained calls would treat a "%2" inside a port or cargo name as a marker. The line order
        // must match the labels in TextHint.
        AHint.TextValue = QStringLiteral("%1\r\n%2\r\n%3")
                              .arg(AItem.Port.Data.GetDisplayName(APTD, false), AItem.CargoName, AItem.CargoAccount);
        AHint.TextValueAlignment = Qt::AlignLeft;
      } else {
        QString text = AItem.Port.Data.GetDisplayName(APTD, false);
        // The canal advice is added only in this branch, so a synchronised row shows its cargo
        // block without it.
        if (AItem.IsAutoInsertCanal.GetBoolean()) {
          text += QStringLiteral("\r\nYou can disable Canal from Menu > Tools > Options > Canal.");
        }
        SingleText(AHint, text);
      }
      break;
    case tmPortColumn::SecaPort:
      if (hasPort) SingleText(AHint, SecaText(AItem.PortLsType.GetString(), AItem.ComingRouteType));
      break;
    case tmPortColumn::Distance: SingleFloat(AHint, AItem.Distance); break;
    case tmPortColumn::DistanceInSeca: SingleFloat(AHint, AItem.DistanceInSeca); break;
    case tmPortColumn::LDRate: SingleFloat(AHint, AItem.LDRate); break;
    case tmPortColumn::PortWorkDay: SingleFloat(AHint, AItem.PortWorkDay); break;
    case tmPortColumn::Demurrage: SingleFloat(AHint, AItem.Demurrage); break;
    case tmPortColumn::Despatch: SingleFloat(AHint, AItem.Despatch); break;
    case tmPortColumn::PortCharge: SingleFloat(AHint, AItem.PortCharge); break;
    case tmPortColumn::SeaDay:
      // The total alone decides whether there is a tip; the (S)ECA share is shown under it even
      // when it is zero.
      if (AItem.SeaDay.GetFloat() != 0) {
        const QString unit = tmmvType::GetTimeTypeText(ATimeUnit);
        AHint.HintType = TtmeGridToolTipCellHintType::tmeGttchtValue;
        // One arg call fills both %1 markers, so the unit name appears in both label lines.
        AHint.TextHint = QStringLiteral("Total Sea %1\r\n(S)ECA Sea %1").arg(unit);
        AHint.TextValue = QStringLiteral("%1\r\n%2").arg(SixDecimals(AItem.SeaDay), SixDecimals(AItem.SeaDayInSeca));
        AHint.TextValueAlignment = Qt::AlignRight;
      }
      break;
    case tmPortColumn::PortIdleDay:
      // An automatically inserted canal explains where its idle time comes from instead of showing
      // the number; other rows fall back to the plain value.
      if (AItem.IsAutoInsertCanal.GetBoolean()) {
        SingleText(AHint, QStringLiteral("The average \u201CCanal Delay Margin\u201D is applied since there can be a "
                                         "delay in passing canal.\r\nYou can set the value at Tools > Options > "
                                         "Canal"));
      } else {
        SingleFloat(AHint, AItem.PortIdleDay);
      }
      break;
    case tmPortColumn::PortType:
      if (AItem.PortType.IsExpectedBallastButLaden) {
        SingleText(AHint, QStringLiteral(
                              "All port Types will be calculated on the basis of Laden bunker consumption except "
                              "Ballast type.\r\nPlease select Ballast type if you want to calculate with Ballast "
                              "bunker consumption."));
      }
      break;
    case tmPortColumn::UseShoreCraneInWork:
      if (hasPort) {
        SingleText(AHint, QStringLiteral("Using %1 Crane.\r\nIf you choose \"Using Shore Crane\", all port stay "
                                         "(including work time)\r\nbunker consumption will be calculated with daily "
                                         "idle consumption.")
                              .arg(AItem.UseShoreCrane.GetBoolean() ? QStringLiteral("Shore")
                                                                    : QStringLiteral("Ship's")));
      }
      break;
    default: break;
  }
}

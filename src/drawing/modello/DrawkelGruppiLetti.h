#pragma once
// The groups of an entity kept as read (DrawkelGruppiLetti), following the
// transforms of the entity they belong to.
#include "drawing/modello/DrawkelRecords.h"
#include "drawing/modello/DrawkelTipi.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace caldavia {

// Moves by (TX, TY), scales about (BX, BY) and turns about it by A degrees
// the positions, directions, lengths and angles that the groups of a HATCH,
// LEADER, WIPEOUT, MLINE or (without a turn) a VIEWPORT hold, by the roles
// their kind's description names (DrawkelTipi.h), as TransformEntity does with the model's
// values. False, the groups unchanged, for a transform other than a
// similarity (unequal or negative factors), for another kind, or for groups
// that are not what the kind's record holds: the groups no longer say what
// the entity is then.
bool DrawkelTrasformaGruppiLetti(DrawkelGruppiLetti& letti, DrawkelRuoliGruppiTipo tipo, double BX, double BY,
                                 double A, double SX, double SY, double TX, double TY);

// The same for the groups that an entity the model takes apart does not
// hold (GruppiNonTenuti): the extended data by the meaning of their codes,
// a dimension's own overrides of its style's lengths, an MTEXT's defined
// height. False, the groups unchanged, where a group cannot follow: one
// whose meaning is not known here under any transform, a length under one
// other than a similarity.
bool DrawkelTrasformaGruppiNonTenuti(DrawkelGruppiLetti& resto, DrawkelEntityKind tipo, double BX, double BY,
                                     double A, double SX, double SY, double TX, double TY);

// Multiplies by f the reals of the groups of those codes that come before
// the extended data (a length of the drawing that follows a scale); a value
// that is no number stays.
void DrawkelScalaGruppi(std::vector<DrawkelGruppiLetti::Gruppo>& g, std::initializer_list<int> codici, double f);

// Where an entity's own groups end: its extended data (group 1001) or the end.
size_t DrawkelFineGruppiPropri(const std::vector<DrawkelGruppiLetti::Gruppo>& g);
// The view of a viewport read from R12, from its "ACAD" "MVIEW" extended
// data: its height and centre; false when the groups hold no such view.
bool DrawkelVistaR12(const DrawkelGruppiLetti& letti, double& altezza, double& x, double& y);

// The points that bound a HATCH's boundary paths, from its groups: the
// polylines' vertices, the lines' ends, the boxes of the arcs' circles and
// of the ellipses' major axes, the splines' control and fit points.
std::vector<std::pair<double, double>> DrawkelContornoTratteggio(const DrawkelGruppiLetti& letti);

// The dimension style a LEADER's groups name (group 3), "" when none.
QString DrawkelStileQuotaLetto(const DrawkelGruppiLetti& letti);
// The value of a dimension variable (by its group in the DIMSTYLE table: 40
// DIMSCALE, 41 DIMASZ, ...) that the groups override in ACAD's DSTYLE data;
// false when they do not.
bool DrawkelVariabileQuotaLetta(const DrawkelGruppiLetti& letti, int codice, double& valore);
// Sets that override (a real), adding the data where the groups have none.
void DrawkelImpostaVariabileQuotaLetta(DrawkelGruppiLetti& letti, int codice, double valore);
// Scales by f the overrides of the style's lengths the groups hold (not the
// dimension scale).
void DrawkelScalaVariabiliQuotaLette(DrawkelGruppiLetti& letti, double f);

} // namespace caldavia

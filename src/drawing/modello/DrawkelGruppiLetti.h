#pragma once
// The groups of an entity kept as read (DrawkelGruppiLetti), following the
// transforms of the entity they belong to.
#include "drawing/modello/DrawkelRecords.h"

namespace caldavia {

// Moves by (TX, TY), scales about (BX, BY) and turns about it by A degrees
// the positions, directions, lengths and angles that the groups of a HATCH,
// LEADER, WIPEOUT or MLINE hold, as TransformEntity does with the model's
// values. False, the groups unchanged, for a transform other than a
// similarity (unequal or negative factors), for another kind, or for groups
// that are not what the kind's record holds: the groups no longer say what
// the entity is then.
bool DrawkelTrasformaGruppiLetti(DrawkelGruppiLetti& letti, const QString& tipo, double BX, double BY, double A,
                                 double SX, double SY, double TX, double TY);

// The dimension style a LEADER's groups name (group 3), "" when none.
QString DrawkelStileQuotaLetto(const DrawkelGruppiLetti& letti);
// The value of a dimension variable (by its group in the DIMSTYLE table: 40
// DIMSCALE, 41 DIMASZ, ...) that the groups override in ACAD's DSTYLE data;
// false when they do not.
bool DrawkelVariabileQuotaLetta(const DrawkelGruppiLetti& letti, int codice, double& valore);
// Sets that override (a real), adding the data where the groups have none.
void DrawkelImpostaVariabileQuotaLetta(DrawkelGruppiLetti& letti, int codice, double valore);

} // namespace caldavia

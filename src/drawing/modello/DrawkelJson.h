#pragma once
// The drawing model as JSON, for caldavia-dump and the tests: `header` (the
// header variables by name), `tables` (one list per table collection, every
// property of each record), `blocks` (each block's properties and its entity
// count), `entities` (type, layer and colour of each entity and the other
// values it holds, with its vertices and spline data) and `extents` (the box
// of the drawing's entities). Numbers carry their full precision; a 32-bit
// value is written as its shortest decimal text.
#include <QJsonObject>

namespace caldavia {

class Drawkel;

QJsonObject DisegnoInJson(const Drawkel& disegno);

} // namespace caldavia

#pragma once
// The copy of the drawing a project carries, written and read back as the
// project's writer and reader do.
#include "drawing/dxf/DxfLettura.h"
#include "drawing/dxf/DxfLetturaTesto.h"
#include "drawing/dxf/DxfScrittura.h"

#include <QByteArray>

#include <array>
#include <vector>

#include <string_view>

namespace caldavia::prova {

// The copy (R14 in Windows-1252, every digit, every entity read) of `d`,
// read back into `letto`.
inline bool CopiaDelProgetto(Drawkel& d, Drawkel& letto)
{
    QByteArray bytes;
    const bool scritto = WriteDXFStream(
                             d,
                             [&](std::string_view pezzo) {
                                 bytes.append(pezzo.data(), qsizetype(pezzo.size()));
                                 return true;
                             },
                             false, kDxfPrecisioneEsatta, 14, true)
                             .ok;
    letto.NewDrawing();
    return scritto && ReadDXFText(letto, DxfDecodifica(std::string_view(bytes.constData(), size_t(bytes.size())),
                                                       DxfCodifica::Windows1252))
                          .ok;
}

// The view (its height and centre) of each paper-space viewport of a
// drawing but the sheet's own (id 1), as the model holds it.
inline std::vector<std::array<double, 3>> VisteDi(const Drawkel& d)
{
    std::vector<std::array<double, 3>> viste;
    for (const auto& e : d.Entities)
        if (e->Kind() == DrawkelEntityKind::Viewport && e->g69() != 1)
            viste.push_back({e->g45(), e->X2(), e->Y2()});
    return viste;
}

} // namespace caldavia::prova

/*
 * Builds the colour legend for thermal bridge pictures once and gives callers a reference to that
 * one constant list.
 */
#include "archives/LegendaPonti.h"

namespace caldavia {

const std::vector<VoceLegendaPonte>& LegendaPontiTermici()
{
    // Built at the first call and kept until the program ends, so the reference stays valid.
    static const std::vector<VoceLegendaPonte> voci = {
        {QColor(128, 128, 0), QStringLiteral("Parete")},
        {QColor(255, 255, 0),
         QStringLiteral("Parete leggera (comprese muratura leggera e parete intelaiata in legno)")},
        {QColor(128, 0, 128), QStringLiteral("Strato isolante")},
        {QColor(128, 128, 128), QStringLiteral("Soletta/Pilastro")},
        {QColor(128, 64, 0), QStringLiteral("Telaio")},
        {QColor(255, 0, 0), QStringLiteral("Parti in metallo")}};
    return voci;
}

} // namespace caldavia

/*
 * Holds the built-in legal limits and class scales and writes them into the settings. The limit
 * setters fill only entries equal to 0, so other values survive, while the class setters overwrite
 * whatever is there. The restore functions rely on this: they empty the limit tables first and
 * then run the same setters. The five U tables are reached through tabelleU, whose order has to
 * match the rows of the built-in table.
 */
#include "calc/TabelleLegge.h"

namespace caldavia {

namespace {

// [table][zone A..F] in the order of tabelleU().
constexpr float TrasmittanzeLegge[5][6] = {
    {0.62f, 0.48f, 0.40f, 0.36f, 0.34f, 0.33f}, // opaque vertical structures
    {0.38f, 0.38f, 0.38f, 0.32f, 0.30f, 0.29f}, // roofs
    {0.65f, 0.49f, 0.42f, 0.36f, 0.33f, 0.32f}, // floors
    {4.6f, 3.0f, 2.6f, 2.4f, 2.2f, 2.0f},       // windows with frames
    {3.7f, 2.7f, 2.1f, 1.9f, 1.7f, 1.3f},       // glass
};

// [S/V row 1..2 - 1][degree-day column 1..8 - 1]
constexpr float EPiResidenziali[2][8] = {
    {8.5f, 12.8f, 12.8f, 21.3f, 21.3f, 34.0f, 34.0f, 46.8f},
    {36.0f, 48.0f, 48.0f, 68.0f, 68.0f, 88.0f, 88.0f, 116.0f},
};
// Stored [row][column], the reverse of the settings' tables, which are indexed [column][row] from
// 1.
constexpr float EPiAltriEdifici[2][8] = {
    {2.0f, 3.6f, 3.6f, 6.0f, 6.0f, 9.6f, 9.6f, 12.7f},
    {8.2f, 12.8f, 12.8f, 17.3f, 17.3f, 22.5f, 22.5f, 31.0f},
};

// Hands out pointers, so writing through them changes the settings object itself, which must
// outlive them.
std::array<std::array<float, 7>*, 5> tabelleU(ImpostazioniUtente& i)
{
    return {&i.TrasmTermStruVertOpache, &i.TrasmTermStruOrizOpache, &i.TrasmTermStruOrizOpache2,
            &i.TrasmTermChiusure, &i.TrasmTermVetri};
}

} // namespace

const std::array<QColor, 8>& ColoriClassi()
{
    static const std::array<QColor, 8> colori = {QColor(1, 149, 1),    QColor(1, 185, 0),   QColor(5, 253, 6),
                                                 QColor(189, 214, 48), QColor(254, 243, 0), QColor(253, 184, 19),
                                                 QColor(243, 111, 36), QColor(237, 27, 36)};
    return colori;
}

const std::array<QColor, 8>& GrigiClassi()
{
    static const std::array<QColor, 8> grigi = [] {
        std::array<QColor, 8> g;
        for (int k = 0; k < 8; ++k) {
            // From 200 for A+ down to 60 for G in steps of 20.
            const int v = 200 - 20 * k;
            g[size_t(k)] = QColor(v, v, v);
        }
        return g;
    }();
    return grigi;
}

void ImpostaClassiEnergetiche(ImpostazioniUtente& impostazioni, Progetto& progetto)
{
    progetto.TabellaPrestazioneAcquaCalda = ClassiAcquaCaldaPredefinite;
    ImpostaClassiEnergetiche(impostazioni);
}

void ImpostaClassiEnergetiche(ImpostazioniUtente& impostazioni)
{
    // RigaScalaClassi uses the first seven limits; the eighth repeats the seventh because the last
    // row of the label prints it after its > sign.
    impostazioni.TabellaPrestazioneEnergetica1 = {14, 29, 58, 87, 116, 145, 175, 175};
    impostazioni.TabellaPrestazioneEnergetica2 = {3, 6, 11, 27, 43, 54, 65, 65};
}

void ImpostaLimitiTrasmittanza(ImpostazioniUtente& impostazioni)
{
    const auto tabelle = tabelleU(impostazioni);
    // A second run changes nothing already filled. Roofs in zone E, t = 1 and z = 5, take
    // TrasmittanzeLegge[1][4] = 0.30.
    for (size_t t = 0; t < tabelle.size(); ++t)
        for (int z = 1; z <= 6; ++z)
            if ((*tabelle[t])[z] == 0.0f)
                (*tabelle[t])[z] = TrasmittanzeLegge[t][z - 1];
}

void ImpostaLimitiEPi(ImpostazioniUtente& impostazioni)
{
    for (int i = 1; i <= 8; ++i)
        for (int j = 1; j <= 2; ++j) {
            // Example: column 4, row 2 takes EPiResidenziali[1][3] = 68.
            if (impostazioni.LimitiEPiResidenziali[i][j] == 0.0f)
                impostazioni.LimitiEPiResidenziali[i][j] = EPiResidenziali[j - 1][i - 1];
            if (impostazioni.LimitiEPiAltriEdifici[i][j] == 0.0f)
                impostazioni.LimitiEPiAltriEdifici[i][j] = EPiAltriEdifici[j - 1][i - 1];
        }
}

void RipristinaTabelleLegge(ImpostazioniUtente& impostazioni, Progetto& progetto)
{
    RipristinaTabelleLegge(impostazioni);
    progetto.TabellaPrestazioneAcquaCalda = ClassiAcquaCaldaPredefinite;
}

void RipristinaTabelleLegge(ImpostazioniUtente& impostazioni)
{
    impostazioni.LimitiEPiResidenziali = {};
    impostazioni.LimitiEPiAltriEdifici = {};
    for (auto* tabella : tabelleU(impostazioni))
        tabella->fill(0.0f);
    ImpostaLimitiEPi(impostazioni);
    ImpostaClassiEnergetiche(impostazioni);
    ImpostaLimitiTrasmittanza(impostazioni);
}

} // namespace caldavia

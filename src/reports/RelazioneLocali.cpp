// The calculation report's rooms, heat losses and detailed results.
#include "calc/Adiacenza.h"
#include "core/Impostazioni.h"
#include "reports/RelazioneCalcolo.h"
#include "reports/RelazioneInterno.h"
#include "reports/Stampa.h"

namespace caldavia {

// Turns a structure's adjacency code into the words that StampaLocali prints in its "Adiacenza"
// column. The decoding is left to spazio_adiacente; this method maps the kind it returns. For the
// two kinds that have rooms and zones it tries the room first, then the zone, then the bare
// number, so a room's own description wins over that of a zone.
QString TestoAdiacenza(const Progetto& p, int16_t codice)
{
    // A room or a zone by its description, or by the sheet's code.
    const auto nome = [](const QString& note, const char* sigla, int n) {
        // A note made only of blanks counts as missing, because it is trimmed before the test. The
        // mask asks for at least two digits: slot 3 without a note reads "LTC03", slot 12 "LTC12".
        return note.trimmed().isEmpty() ? QLatin1String(sigla) + Num(n, "#00") : note.trimmed();
    };
    // In the result, locale and zona are slots, or 0 for none. The room and zone arrays are used
    // from slot 1 on, which is why a plain non-zero test can choose between them below.
    const SpazioAdiacente a = spazio_adiacente(p, codice);
    using G = SpazioAdiacente::Genere;
    switch (a.genere) {
    case G::Esterno:
        return QStringLiteral("esterno");
    case G::Terreno:
        return QStringLiteral("terreno");
    case G::Interno:
        return QStringLiteral("interno");
    case G::TemperaturaCostante:
        if (a.locale)
            return nome(p.Locali_tcost[size_t(a.locale)].note, "LTC", a.locale);
        if (a.zona)
            return nome(p.ZoneATemperaturaCostante[size_t(a.zona)].Note, "ZTC", a.zona);
        // Neither a room nor a zone stands behind the number here. The empty note is passed on
        // purpose, to force the code form: number 7 reads "LTC07".
        return nome(QString(), "LTC", a.numero);
    case G::NonRiscaldato:
        if (a.locale)
            return nome(p.Locali_nr[size_t(a.locale)].note, "LNR", a.locale);
        if (a.zona)
            return nome(p.ZoneNonRiscaldate[size_t(a.zona)].Note, "ZNR", a.zona);
        return nome(QString(), "LNR", a.numero);
    // This kind has no words and shares the empty return after the switch. There is no default
    // branch, so a compiler that checks switches over enums can point out a kind added later.
    case G::Nessuno:
        break;
    }
    return {};
}

// The setting is compared as exact text. With "kcal/h" a stored power of 1000 W becomes 1000 x
// 0.859845 = 859.845, printed without decimals as 860. A change of unit needs the two texts and
// the factor changed together, since the callers put u and uv in the headings and k into the
// numbers.
UnitaPotenza UnitaPotenzaStampa(const ImpostazioniUtente& impostazioni)
{
    const QString u = impostazioni.u_misura_falvena;
    if (u == QLatin1String("W"))
        return {QStringLiteral("[W]"), QStringLiteral("[W/m³]"), 1};
    if (u == QLatin1String("kcal/h"))
        return {QStringLiteral("[kcal/h]"), QStringLiteral("[kcal/h m³]"), 0.859845};
    // An unknown unit gives empty texts and the default factor 1: the tables then show the values
    // in watts, with no unit in their headings.
    return {};
}

namespace {

// Prints the headings and the rows as two tables, one opened and closed with the heading flag set
// and one without it. Both get the same n and larghezza, so that their columns line up. n comes
// from the headings, so a row must bring as many cells as there are headings: 8 for the
// structures, 5 for the bridges, 14 for the heat losses, 6 for the radiators.
void tabellaIntestata(DocumentoStampa stampa, const QStringList& intestazioni, int larghezza,
                      const std::vector<QStringList>& righe)
{
    const int16_t n = int16_t(intestazioni.size());
    IniziaTabella(stampa, n, larghezza, true);
    AggiungiRigaVettore(stampa, intestazioni);
    ChiudiTabella(stampa, n, true);
    IniziaTabella(stampa, n, larghezza, false);
    // Without rows the body table is opened and closed empty and the headings still print.
    // StampaLocali avoids this by testing its lists first; StampaDispersioniLocali does not test,
    // so a project with no heated room in use shows the headings alone.
    for (const QStringList& r : righe)
        AggiungiRigaVettore(stampa, r);
    ChiudiTabella(stampa, n, false);
}

void vuoto(DocumentoReport& d, int n = 1)
{
    for (int i = 0; i < n; ++i)
        d.Paragrafo(QString());
}

} // namespace

// Prints three groups: heated rooms, unheated rooms, rooms at constant temperature. Each group is
// first scanned for a slot in use, so that its page break or blank line is written only when
// something follows. Only the heated rooms start a new page; without them the other two groups go
// on from the current position.
void StampaLocali(DocumentoStampa stampa, const Progetto& p)
{
    DocumentoReport& d = stampa.documento;
    bool riscaldati = false;
    // The scan stops at the first room in use. Slots run from 1 to MaxLocali and may have gaps, so
    // the loops skip unused slots instead of stopping at them, and the number printed is the slot,
    // not a running count.
    for (int n = 1; n <= MaxLocali && !riscaldati; ++n)
        riscaldati = InUso(p.Locali[size_t(n)].in_uso);
    if (riscaldati) {
        d.NuovaPagina();
        for (int n = 1; n <= MaxLocali; ++n) {
            const Locale& l = p.Locali[size_t(n)];
            if (!InUso(l.in_uso))
                continue;
            IntestazioneSezione(stampa,
                                QStringLiteral("Locale ") + Num(n, "##0") + QStringLiteral(" - ") + l.descrizione);
            TabellaChiaveValore(stampa, {
                {QStringLiteral("Temperatura interna [°C]"), Num(l.temperatura_interna, "#0.0")},
                {QStringLiteral("Volume netto riscaldato [m³]"), Num(l.volume, "###,###,##0.0##")},
                {QStringLiteral("Area del pavimento [m²]"), Num(l.area_pavimento, "###,###,##0.0##")},
                {QStringLiteral("Numero locali identici"), Num(l.numero_locali_identici, "###,###,##0")},
                {QStringLiteral("Incremento percentuale della potenza dispersa"), Num(l.incremento, "###,###,##0.0")},
                {QStringLiteral("Zona termica"), Num(l.zona, "###,###,##0")},
            });
            std::vector<QStringList> strutture;
            // Marks the structure slots that belong to this room, so that the bridges can be
            // matched to it below: a bridge is tied to the room through its structure. It has one
            // element more than MaxStrutture because slot numbers start at 1, and it is made anew
            // for each room.
            std::vector<bool> delLocale(MaxStrutture + 1, false);
            for (int s = 1; s <= MaxStrutture; ++s) {
                const StrutturaEdilizia& st = p.StruttureDisperdenti[size_t(s)];
                if (!InUso(st.in_uso) || st.locale != n)
                    continue;
                delLocale[size_t(s)] = true;
                const int t = st.struttura_tipo;
                // A type number outside the catalogue is replaced by a default record instead of
                // being used as an index. The structure still gets its row, with the invalid
                // number after the "S".
                const StrutturaEdiliziaTipo tipo =
                    SlotValido(t, MaxStruttureTipo) ? p.StruttureEdilizieTipo[size_t(t)] : StrutturaEdiliziaTipo{};
                // Two type letters, "V" and "S", print as glazed and "O" as opaque. Other letters
                // leave the cell empty.
                const QString tipos = tipo.tipos == QLatin1String("O") ? QStringLiteral("opaca")
                                      : tipo.tipos == QLatin1String("V") || tipo.tipos == QLatin1String("S")
                                          ? QStringLiteral("vetrata")
                                          : QString();
                // The first cell joins the structure's slot, its type and the type's description:
                // slot 7 of type 12 "Parete" reads "7 - S12 - Parete". The area, exposure,
                // adjacency and note come from the structure; the transmittance and resistance
                // come from its type.
                strutture.push_back({QString::number(s) + QStringLiteral(" - S") + Num(t, "##0") + QStringLiteral(" - ")
                                         + tipo.descrizione.trimmed(),
                                     Num(st.superficie, "###,###,##0.0"), Num(tipo.trasmittanza, "##0.000"),
                                     Num(tipo.resistenza_termica, "##0.000"), st.esposizione.trimmed(),
                                     TestoAdiacenza(p, st.adiacenza), tipos, st.Note.trimmed()});
            }
            // The bridges are inside this condition because they are found through the room's
            // structures: a room without structures cannot have a bridge to list.
            if (!strutture.empty()) {
                tabellaIntestata(stampa,
                                 {QStringLiteral("Strutture edilizie"), QStringLiteral("S [m²]"),
                                  QStringLiteral("K [W/m² K]"), QStringLiteral("R [m² K/W]"), QStringLiteral("Esp."),
                                  QStringLiteral("Adiacenza"), QStringLiteral("Tipo"), QStringLiteral("Note")},
                                 3000, strutture);
                std::vector<QStringList> ponti;
                for (int b = 1; b <= MaxPonti; ++b) {
                    const PonteTermico& pt = p.PontiTermiciDisperdenti[size_t(b)];
                    // The order of the tests matters: the structure slot must be known to be in
                    // range before it indexes delLocale.
                    if (!InUso(pt.in_uso) || !SlotValido(pt.struttura_edilizia, MaxStrutture)
                        || !delLocale[size_t(pt.struttura_edilizia)])
                        continue;
                    const int t = pt.ponte_tipo;
                    const PonteTermicoTipo tipo =
                        SlotValido(t, MaxPontiTipo) ? p.PontiTermiciTipo[size_t(t)] : PonteTermicoTipo{};
                    ponti.push_back({QString::number(b) + QStringLiteral(" - P") + Num(t, "##0") + QStringLiteral(" - ")
                                         + tipo.descrizione.trimmed(),
                                     Num(pt.struttura_edilizia, "##0"), Num(pt.lunghezza, "###,###,##0.0#"),
                                     Num(tipo.trasm_lin, "##0.000"), pt.Note.trimmed()});
                }
                if (!ponti.empty())
                    tabellaIntestata(stampa,
                                     {QStringLiteral("Ponti termici"), QStringLiteral("Struttura"),
                                      QStringLiteral("L [m]"),
                                      QStringLiteral("Kl [W/m K]"), QStringLiteral("Note")},
                                     3000, ponti);
            }
            vuoto(d, 2);
        }
    }
    bool nr = false;
    for (int n = 1; n <= MaxLocali && !nr; ++n)
        nr = InUso(p.Locali_nr[size_t(n)].in_uso);
    if (nr) {
        vuoto(d);
        for (int n = 1; n <= MaxLocali; ++n) {
            const Locale_nr& l = p.Locali_nr[size_t(n)];
            if (!InUso(l.in_uso))
                continue;
            IntestazioneSezione(stampa, QStringLiteral("Locale non riscaldato ") + Num(n, "##0")
                                            + QStringLiteral(" - ") + l.note.trimmed());
            // tipo_calcolo 0 means that the factor is calculated: the word stands in place of the
            // number and the room's temperature follows. With another value the factor stored in
            // bu is printed with two decimals and the temperature is left out.
            std::vector<std::pair<QString, QString>> righe = {
                {QStringLiteral("Fattore di correzione Bu"),
                 l.tipo_calcolo == 0 ? QStringLiteral("Calcolato") : Num(l.bu, "####0.00")}};
            if (l.tipo_calcolo == 0)
                righe.push_back({QStringLiteral("Temperatura interna [°C]"), Num(l.temperatura_interna, "#0.0")});
            // The zone it belongs to, when there is one: without, the room
            // counts by its own factor.
            if (SlotValido(l.zona, MaxZone) && InUso(p.ZoneNonRiscaldate[size_t(l.zona)].in_uso))
                righe.push_back({QStringLiteral("Zona non riscaldata"), Num(l.zona, "###,###,##0")});
            TabellaChiaveValore(stampa, righe);
            vuoto(d);
        }
    }
    bool tc = false;
    for (int n = 1; n <= MaxLocali && !tc; ++n)
        tc = InUso(p.Locali_tcost[size_t(n)].in_uso);
    if (tc) {
        vuoto(d);
        for (int n = 1; n <= MaxLocali; ++n) {
            const Locale_tcost& l = p.Locali_tcost[size_t(n)];
            if (!InUso(l.in_uso))
                continue;
            IntestazioneSezione(stampa, QStringLiteral("Locale a temperatura costante ") + Num(n, "##0")
                                            + QStringLiteral(" - ") + l.note.trimmed());
            std::vector<std::pair<QString, QString>> righe = {
                {QStringLiteral("Temperatura interna [°C]"), Num(l.temperatura_interna, "#0.0")}};
            // The zone it belongs to, when there is one: without, the room
            // counts at its own temperature.
            if (SlotValido(l.zona, MaxZone) && InUso(p.ZoneATemperaturaCostante[size_t(l.zona)].in_uso))
                righe.push_back({QStringLiteral("Zona a temperatura costante"), Num(l.zona, "###,###,##0")});
            TabellaChiaveValore(stampa, righe);
            vuoto(d);
        }
    }
}

// Prints results already stored in the project and calculates only the volumes and the power per
// volume, so the calculation must have run before. StampaRelazioneCalcolo does this before it
// prints.
void StampaDispersioniLocali(DocumentoStampa stampa, const Progetto& p, const ImpostazioniUtente& impostazioni)
{
    const UnitaPotenza u = UnitaPotenzaStampa(impostazioni);
    // The powers are held in watts and pass through here on their way to a cell, so that the unit
    // factor and the mask are the same in the room rows, the totals and the sizing table.
    const auto P = [&](float watt) { return Num(u.k * watt, MascheraPotenza); };
    DocumentoReport& d = stampa.documento;
    // The printable width is state shared by the print functions, so it is worked out again from
    // the page and its margins before the first table of this section.
    stampa.stato.LarghezzaStampabile = d.PageWidth() - d.MarginLeft - d.MarginRight;
    d.NuovaPagina();
    TitoloRelazione(stampa, QStringLiteral("FABBISOGNO ENERGETICO"), 16);
    vuoto(d);
    IntestazioneSezione(stampa, QStringLiteral("Dispersione termica totale"));
    double volumeRiscaldato = 0;
    std::vector<QStringList> righe;
    bool elementi = false;
    for (int n = 1; n <= MaxLocali; ++n) {
        const Locale& l = p.Locali[size_t(n)];
        if (!InUso(l.in_uso))
            continue;
        // Stays true once one room in use has a positive element power. It decides, after the
        // loop, whether the radiator table is printed.
        elementi = elementi || l.potenza_elemento > 0;
        // The volume counts once for each identical room: 3 rooms of 40 m³ give 120 m³. This
        // product goes into the total and divides the power in the last column, while the V column
        // shows the single room's 40 m³.
        const double v = double(l.numero_locali_identici) * l.volume;
        volumeRiscaldato += v;
        righe.push_back({QString::number(n) + QStringLiteral(" - ") + l.descrizione.trimmed(),
                         Num(l.temperatura_interna, "##0.0"), Num(l.volume, "###,###,##0.0"), P(p.Qt_risc[size_t(n)]),
                         P(p.Qv_risc[size_t(n)]), P(p.Qg_risc[size_t(n)]), P(p.Qu_risc[size_t(n)]),
                         P(p.Qa_risc[size_t(n)]), P(p.Ql_risc[size_t(n)]), Num(l.incremento, "###,###,##0.0"),
                         Num(l.numero_locali_identici, "###,###,##0"), P(p.Q_ripresa[size_t(n)]),
                         P(p.Q_risc[size_t(n)]),
                         v > 0 ? Num(u.k * p.Q_risc[size_t(n)] / v, "###,###,##0.0") : QString()});
    }
    tabellaIntestata(stampa,
                     {QStringLiteral("Locale"), QStringLiteral("T [°C]"), QStringLiteral("V [m³]"),
                      QStringLiteral("Qt ") + u.u, QStringLiteral("Qv ") + u.u, QStringLiteral("Qg ") + u.u,
                      QStringLiteral("Qu ") + u.u, QStringLiteral("Qa ") + u.u, QStringLiteral("Ql ") + u.u,
                      QStringLiteral("Inc. %"), QStringLiteral("N° id"), QStringLiteral("Q ripr.") + u.u,
                      QStringLiteral("Q ") + u.u, QStringLiteral("Q/V ") + u.uv},
                     1500, righe);
    vuoto(d);
    // The totals are a table of their own, set off by an empty line. It repeats the 14 columns and
    // the 1500 of the table above so that each total stands under its column.
    IniziaTabella(stampa, 14, 1500, false);
    // The power totals are read from the project and not summed from the rows; only the volume is
    // added up here. The temperature, increment and identical rooms cells stay empty because they
    // have no total. A zero volume leaves the last cell empty instead of dividing by it.
    AggiungiRigaVettore(stampa,
                        {QStringLiteral("Totale"), QString(), Num(volumeRiscaldato, "###,###,##0.0"), P(p.Qt_risc_tot),
                         P(p.Qv_risc_tot), P(p.Qg_risc_tot), P(p.Qut_risc_tot), P(p.Qa_risc_tot), P(p.Ql_risc_tot),
                         QString(), QString(), P(p.Q_ripresa_tot), P(p.Q_risc_tot),
                         volumeRiscaldato > 0 ? Num(u.k * p.Q_risc_tot / volumeRiscaldato, "###,###,##0.0")
                                              : QString()});
    ChiudiTabella(stampa, 14, false);
    vuoto(d, 2);
    if (elementi) {
        IntestazioneSezione(stampa, QStringLiteral("Elementi radianti"));
        std::vector<QStringList> radiatori;
        for (int n = 1; n <= MaxLocali; ++n) {
            const Locale& l = p.Locali[size_t(n)];
            if (!InUso(l.in_uso))
                continue;
            // Once the table is printed, each room in use gets a row; one without an element power
            // keeps its last two cells empty. The element power is printed in watts whatever unit
            // is set, as its fixed heading says.
            const bool ha = l.potenza_elemento > 0;
            radiatori.push_back({QString::number(n) + QStringLiteral(" - ") + l.descrizione.trimmed(),
                                 Num(l.temperatura_interna, "##0.0"), Num(l.volume, "###,###,##0.0"),
                                 P(p.Q_risc[size_t(n)]), ha ? Num(l.potenza_elemento, "###,###,###,##0") : QString(),
                                 ha ? Num(p.numero_elementi[size_t(n)], "###,###,##0") : QString()});
        }
        tabellaIntestata(stampa,
                         {QStringLiteral("Locale"), QStringLiteral("T [°C]"), QStringLiteral("V [m³]"),
                          QStringLiteral("Q ") + u.u, QStringLiteral("Pot. elemento [W]"),
                          QStringLiteral("N. elementi")},
                         1500, radiatori);
        vuoto(d, 2);
    }
    vuoto(d);
    IntestazioneSezione(stampa, QStringLiteral("Dimensionamento impianto"));
    TabellaChiaveValore(stampa, {
        {QStringLiteral("Carico termico per trasmissione e ventilazione ") + u.u, P(p.Ql_risc_tot)},
        {QStringLiteral("Carico termico di ripresa ") + u.u, P(p.Q_ripresa_tot)},
        {QStringLiteral("Carico termico totale ") + u.u, P(p.carico_termico_totale)},
        {QStringLiteral("Volume del preparatore di acqua calda ad accumulo [l]"),
         Num(p.volume_accumulo_acs, "#,###,###,###")},
        {QStringLiteral("Carico termico per acqua calda sanitaria ") + u.u, P(p.carico_termico_acs)},
    });
    vuoto(d, 2);
    // The line spacing, size and weight are stated again here, because the legend is plain
    // paragraphs that would otherwise take over whatever the titles and tables left.
    d.Interlinea = 100;
    d.Carattere.punti = 10;
    d.Carattere.grassetto = false;
    d.Paragrafo(QStringLiteral("Legenda"));
    vuoto(d);
    d.Carattere.punti = 8;
    static const char* const legenda[][2] = {
        {"Qt", "Potenza termica dispersa per trasmissione con l'ambiente esterno"},
        {"Qv", "Potenza termica dispersa per ventilazione"},
        {"Qg", "Potenza termica dispersa per trasmissione con il terreno"},
        {"Qu", "Potenza termica dispersa per trasmissione con locali adiacenti non riscaldati"},
        {"Qa", "Potenza termica dispersa per trasmissione con locali a temperatura costante"},
        {"Ql", "Potenza termica dispersa totale per trasmissione e ventilazione"},
        {"V", "Volume del locale riscaldato"},
        {"Inc. %", "Incremento percentuale della potenza dispersa dal locale"},
        {"N° id.", "Numero locali identici"},
        {"Q ripr.", "Potenza termica di ripresa"},
        {"Q", "Totale potenza termica dispersa"},
        {"Q/V", "Rapporto potenza/volume riscaldato"},
    };
    // Each entry is one line made of two runs: the symbol in bold with a tab, the meaning in plain
    // type. The empty paragraph closes the line. The texts are read as UTF-8 because of signs such
    // as the one in "N° id.".
    for (const auto& [simbolo, significato] : legenda) {
        d.Carattere.grassetto = true;
        d.Testo(QString::fromUtf8(simbolo) + QLatin1Char('\t'));
        d.Carattere.grassetto = false;
        d.Testo(QString::fromUtf8(significato));
        d.Paragrafo(QString());
    }
}

void StampaDettaglioRisultati(DocumentoStampa stampa, const Progetto& p)
{
    DocumentoReport& d = stampa.documento;
    d.NuovaPagina();
    TitoloRelazione(stampa, QStringLiteral("Dettaglio analitico dei risultati"), 16);
    vuoto(d);
    d.Allineamento = AllineamentoReport::Sinistra;
    d.Carattere.punti = 12;
    d.Paragrafo(QStringLiteral("Coefficienti di scambio termico per trasmissione e per ventilazione"));
    vuoto(d);
    d.Carattere.grassetto = false;
    for (int n = 1; n <= MaxLocali; ++n) {
        const Locale& l = p.Locali[size_t(n)];
        if (!InUso(l.in_uso))
            continue;
        // The format is set again for each room, so that the line naming the room does not depend
        // on what the previous room's table left in the document.
        vuoto(d);
        d.Carattere.grassetto = true;
        d.Allineamento = AllineamentoReport::Sinistra;
        d.Carattere.punti = 10;
        d.Paragrafo(QStringLiteral("Locale: ") + QString::number(n) + QStringLiteral(" '") + l.descrizione.trimmed()
                    + QStringLiteral("' - Temperatura interna: ") + Num(l.temperatura_interna, "##0.0")
                    + QStringLiteral(" [°C] - Volume: ") + Num(l.volume, "###,###,##0.0") + QStringLiteral(" [m³]"));
        // The coefficient arrays share the slot numbers of Locali, so one index serves the five of
        // them.
        const size_t i = size_t(n);
        TabellaChiaveValore(stampa, {
            {QStringLiteral("HT,ie [W/K] "), Num(p.HT_ie[i], MascheraCoefficiente)},
            {QStringLiteral("HV,i [W/K] "), Num(p.HV_i[i], MascheraCoefficiente)},
            {QStringLiteral("HT,ig [W/K] "), Num(p.HT_ig[i], MascheraCoefficiente)},
            {QStringLiteral("HT,ij [W/K] "), Num(p.HT_ij[i], MascheraCoefficiente)},
            {QStringLiteral("HT,iue [W/K] "), Num(p.HT_iue[i], MascheraCoefficiente)},
        });
    }
}

} // namespace caldavia

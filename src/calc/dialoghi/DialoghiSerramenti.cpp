/*
 * Turns the choices made in window dialogs into thermal values read from fixed tables. Free
 * functions check the list indices and return the table entry; each dialog builds its controls by
 * name, and a new choice reads the current indices, looks the value up and writes it, formatted,
 * into the value control. Ok answers the text of that control, so the caller gets the number as
 * shown, while Annulla answers an empty string. The position of a list entry is also its table
 * index, so lists and tables must keep the same order and length.
 */
#include "calc/dialoghi/DialoghiSerramenti.h"

#include "calc/TabelleSerramenti.h"
#include "core/BarraStato.h"
#include "core/InputNumerico.h"
#include "core/StatoApplicazione.h"
#include "platform/TestoNumeri.h"

namespace caldavia {

namespace {

// Double glazing [emissivity][sizes][gas], as the table gives it (1,8 at
// 4-20-4 with air and <= 0,05 included).
const float Doppia[5][5][5] = {
    {{3.3f, 3.0f, 2.8f, 3.0f, 2.6f}, {3.1f, 2.9f, 2.7f, 3.1f, 2.6f}, {2.8f, 2.7f, 2.6f, 3.1f, 2.6f},
     {2.7f, 2.6f, 2.6f, 3.1f, 2.6f}, {2.7f, 2.6f, 2.6f, 3.1f, 2.6f}},
    {{2.7f, 2.3f, 1.9f, 2.3f, 1.6f}, {2.4f, 2.1f, 1.7f, 2.4f, 1.6f}, {2.0f, 1.8f, 1.6f, 2.4f, 1.6f},
     {1.8f, 1.6f, 1.6f, 2.5f, 1.6f}, {1.8f, 1.7f, 1.6f, 2.5f, 1.7f}},
    {{2.6f, 2.3f, 1.8f, 2.2f, 1.5f}, {2.3f, 2.0f, 1.6f, 2.3f, 1.4f}, {1.9f, 1.6f, 1.5f, 2.3f, 1.5f},
     {1.7f, 1.5f, 1.5f, 2.4f, 1.5f}, {1.7f, 1.5f, 1.5f, 2.4f, 1.5f}},
    {{2.6f, 2.2f, 1.7f, 2.1f, 1.4f}, {2.2f, 1.9f, 1.4f, 2.2f, 1.3f}, {1.8f, 1.5f, 1.3f, 2.3f, 1.3f},
     {1.6f, 1.4f, 1.3f, 2.3f, 1.4f}, {1.6f, 1.4f, 1.4f, 2.3f, 1.4f}},
    {{2.5f, 2.1f, 1.5f, 2.0f, 1.2f}, {2.1f, 1.7f, 1.3f, 2.1f, 1.1f}, {1.7f, 1.3f, 1.1f, 2.1f, 1.2f},
     {1.4f, 1.2f, 1.2f, 2.2f, 1.2f}, {1.8f, 1.2f, 1.2f, 2.2f, 1.2f}},
};
// Triple glazing, indexed like Doppia by emissivity, sizes and gas, but with three sizes instead
// of five. For example [0][2][1], the first emissivity class with 4-12-4-12-4 and argon, is 1.8.
const float Tripla[5][3][5] = {
    {{2.3f, 2.1f, 1.8f, 1.9f, 1.7f}, {2.1f, 1.9f, 1.7f, 1.9f, 1.6f}, {1.9f, 1.8f, 1.6f, 2.0f, 1.6f}},
    {{1.8f, 1.5f, 1.1f, 1.3f, 0.9f}, {1.5f, 1.3f, 1.0f, 1.3f, 0.8f}, {1.2f, 1.0f, 0.8f, 1.3f, 0.8f}},
    {{1.7f, 1.4f, 1.1f, 1.2f, 0.9f}, {1.5f, 1.2f, 0.9f, 1.2f, 0.8f}, {1.2f, 1.0f, 0.7f, 1.3f, 0.7f}},
    {{1.7f, 1.3f, 1.0f, 1.1f, 0.8f}, {1.4f, 1.1f, 0.8f, 1.1f, 0.7f}, {1.1f, 0.9f, 0.6f, 1.2f, 0.6f}},
    {{1.6f, 1.2f, 0.9f, 1.1f, 0.7f}, {1.3f, 1.0f, 0.7f, 1.1f, 0.5f}, {1.0f, 0.8f, 0.5f, 1.1f, 0.5f}},
};

// The order is that of the second index of Doppia: "4-16-4" is entry 3. A size added here needs a
// column there and a wider limit in trasmittanza_vetrata.
const QStringList DimensioniDoppia = {QStringLiteral("4-6-4"), QStringLiteral("4-8-4"), QStringLiteral("4-12-4"),
                                      QStringLiteral("4-16-4"), QStringLiteral("4-20-4")};
// The second index of Tripla. The list is shorter than the one for double glazing, so a size index
// has no meaning without the kind of glazing it was chosen for.
const QStringList DimensioniTripla = {QStringLiteral("4-6-4-6-4"), QStringLiteral("4-8-4-8-4"),
                                      QStringLiteral("4-12-4-12-4")};

// [frame][glazing], W/m K, in the order of the two lists of DialogoTrasmLineare. A metal frame
// with thermal break and uncoated glazing is [1][0] = 0.06.
const float Giunto[3][2] = {{0.04f, 0.06f}, {0.06f, 0.08f}, {0.00f, 0.02f}};

// [gas][emissivity][thickness]; a negative value is no value.
const double Intercapedine[2][4][6] = {
    {{0.19, 0.26, 0.32, 0.36, 0.34, 0.31},
     {0.16, 0.21, 0.25, 0.28, 0.26, 0.25},
     {0.13, 0.16, 0.18, 0.20, 0.19, 0.18},
     {0.13, 0.15, 0.17, 0.19, 0.18, 0.17}},
    {{0.26, 0.34, 0.40, 0.45, -1, -1},
     {0.21, 0.26, 0.30, 0.32, -1, -1},
     {0.16, 0.19, 0.21, 0.22, -1, -1},
     {0.15, 0.18, 0.20, 0.21, -1, -1}},
};

// DialogoVetrate also compares its starting text with zero written in this mask, so changing the
// mask changes which texts make it recalculate.
const QString M3 = QStringLiteral("#0.000");

} // namespace

float trasmittanza_vetrata(int tipo, int emissivita, int dimensioni, int gas)
{
    // Tested before the ranges, because single glazing needs no other choice and its remaining
    // indices may still be -1.
    if (tipo == 2)
        return 5.0f;
    // Only the lower limit of the sizes is checked here; the upper one depends on the kind and is
    // part of the two tests below.
    if (emissivita < 0 || emissivita > 4 || gas < 0 || gas > 4 || dimensioni < 0)
        return 0;
    // Five sizes for double glazing, three for triple: size index 3 is 4-16-4 here, while with
    // triple glazing it matches neither test and the function ends with 0.
    if (tipo == 0 && dimensioni < 5)
        return Doppia[emissivita][dimensioni][gas];
    if (tipo == 1 && dimensioni < 3)
        return Tripla[emissivita][dimensioni][gas];
    // Also reached when no kind is chosen (-1). No table entry is 0, so 0 can stand for "no
    // value".
    return 0;
}

std::optional<float> trasmittanza_telaio(int materiale)
{
    // The limit comes from the table itself, so a new material needs no change here. The
    // conversion to int keeps the comparison signed.
    if (materiale < 0 || materiale >= int(std::size(MaterialiTelaio)))
        return std::nullopt;
    return MaterialiTelaio[materiale].trasmittanza;
}

std::optional<float> trasmittanza_lineare_giunto(int telaio, int vetrata)
{
    // Absence is an empty optional and not 0, because 0.00 is a real entry: [2][0], metal without
    // thermal break and uncoated glazing.
    if (telaio < 0 || telaio > 2 || vetrata < 0 || vetrata > 1)
        return std::nullopt;
    return Giunto[telaio][vetrata];
}

std::optional<double> resistenza_intercapedine(int gas, int spessore, int emissivita)
{
    if (gas < 0 || gas > 1 || spessore < 0 || spessore > 5 || emissivita < 0 || emissivita > 3)
        return std::nullopt;
    // The table's last two indices are in the opposite order to the parameters. Argon (1), 12 mm
    // (2) and emissivity 0,2 (0) read [1][0][2] = 0.40.
    const double v = Intercapedine[gas][emissivita][spessore];
    // The negative entries are argon at 50 and 100 mm; they become an empty optional so that -1 is
    // never shown as a resistance.
    return v < 0 ? std::nullopt : std::optional<double>(v);
}

// ------------------------------------------------------------------- vetrate

DialogoVetrate::DialogoVetrate(const QString& inizio, const DatiInfisso& indici)
    : Dialogo(QStringLiteral("vetrate"), QStringLiteral("Trasmittanza termica di vetrate")), Indici(indici)
{
    Etichetta(QStringLiteral("Label1(0)"), QStringLiteral("Tipo vetrata"));
    Elenco(QStringLiteral("Combo1"),
           {QStringLiteral("Vetrata doppia"), QStringLiteral("Vetrata tripla"), QStringLiteral("Vetrata singola")},
           QString(), true);
    Etichetta(QStringLiteral("Label1(1)"), QStringLiteral("Emissività normale"));
    QStringList emissivita;
    // The entries follow ClassiEmissivitaVetro, whose order must therefore be that of the first
    // index of Doppia and Tripla.
    for (const char* c : ClassiEmissivitaVetro)
        emissivita << QString::fromUtf8(c);
    Elenco(QStringLiteral("Combo2"), emissivita, QString(), true);
    Etichetta(QStringLiteral("Label1(2)"), QStringLiteral("Dimensioni [mm]"));
    Elenco(QStringLiteral("Combo3"), DimensioniDoppia, QString(), true);
    Etichetta(QStringLiteral("Label1(3)"), QStringLiteral("Tipo di gas nell'intercapedine (concentrazione del gas >=90 %)"));
    Elenco(QStringLiteral("Combo4"),
           {QStringLiteral("Aria"), QStringLiteral("Argon"), QStringLiteral("Krypton"), QStringLiteral("SF6"),
            QStringLiteral("Xenon")},
           QString(), true);
    Etichetta(QStringLiteral("Label1(4)"), QStringLiteral("Trasmittanza termica [W/m² K]"));
    Casella(QStringLiteral("Text1"), QString(), true);
    PulsantiOkAnnulla();
    (*this)[QStringLiteral("Command1(0)")].abilitato = false;

    // The order is that of Combo1 to Combo4, and the kind must come first: restoring it replaces
    // the sizes in Combo3 and clears the choice there. Saved indices 1, 2, 1, 1 thus load the
    // triple list before size 1 is checked against it, and give Tripla[2][1][1] = 1.2.
    const int16_t indici4[4] = {Indici.IndiceTipoVetrata, Indici.IndiceTipoEmissivita, Indici.IndiceTipoDimensioni,
                                Indici.IndiceTipoGas};
    for (int k = 0; k < 4; ++k) {
        const QString n = QStringLiteral("Combo%1").arg(k + 1);
        // An index of -1, or one beyond the list as it stands now, is skipped and leaves that list
        // as it was.
        if (indici4[k] >= 0 && indici4[k] < (*this)[n].voci.size()) {
            (*this)[n].indice = indici4[k];
            // Applies the choice as if the user had made it. The value this writes to Text1 is
            // provisional: the starting text replaces it after the loop.
            suScelta(n);
        }
    }
    (*this)[QStringLiteral("Text1")].testo = inizio;
    // Repeated after the loop because sceltaTipo changes the enabled state only for a valid kind.
    // With no kind restored, the other lists are enabled.
    const bool singola = (*this)[QStringLiteral("Combo1")].indice == 2;
    Abilita({QStringLiteral("Combo2"), QStringLiteral("Combo3"), QStringLiteral("Combo4"), QStringLiteral("Label1(1)"),
             QStringLiteral("Label1(2)"), QStringLiteral("Label1(3)")},
            !singola);
    // A starting text equal to zero in this mask is replaced by the value of the restored choices.
    // Any other text stays, even where the tables would give a different number.
    if (inizio == FormatNumero(0, M3))
        calcola();
    OkSeNonVuoto(QStringLiteral("Text1"));
}

void DialogoVetrate::calcola()
{
    // Takes the number in the control's name, from 1 to 4, not a position counted from 0.
    auto r = [this](int k) { return (*this)[QStringLiteral("Combo%1").arg(k)].indice; };
    // A missing choice gives 0, which replaces the earlier value. With choices 0, 1, 3, 1 (double,
    // second class, 4-16-4, argon) the result is Doppia[1][3][1] = 1.6.
    MostraNumero(QStringLiteral("Text1"), trasmittanza_vetrata(r(1), r(2), r(3), r(4)), M3);
    OkSeNonVuoto(QStringLiteral("Text1"));
}

void DialogoVetrate::sceltaTipo()
{
    const int tipo = (*this)[QStringLiteral("Combo1")].indice;
    // The labels are switched together with their lists, so a disabled list does not keep an
    // enabled caption.
    const QStringList liste = {QStringLiteral("Combo2"), QStringLiteral("Combo3"), QStringLiteral("Combo4"),
                               QStringLiteral("Label1(1)"), QStringLiteral("Label1(2)"), QStringLiteral("Label1(3)")};
    // With no kind chosen (-1) neither branch runs, and lists and enabled states stay as they are.
    if (tipo >= 0 && tipo < 2) {
        auto& c3 = (*this)[QStringLiteral("Combo3")];
        c3.voci = tipo == 1 ? DimensioniTripla : DimensioniDoppia;
        // An index from the old list could name another size or lie past the end: 3 exists for
        // double glazing but not for triple. Clearing it makes the user choose the size again, and
        // until then the value is 0.
        c3.indice = -1;
        Abilita(liste, true);
    } else if (tipo == 2) {
        // The three lists are disabled but keep their indices, which trasmittanza_vetrata ignores
        // for single glazing. Going back to double or triple finds emissivity and gas still
        // chosen.
        Abilita(liste, false);
    }
}

void DialogoVetrate::suScelta(const QString& nome)
{
    // Must precede calcola, which would otherwise combine the new kind with the size index of the
    // old list.
    if (nome == QLatin1String("Combo1"))
        sceltaTipo();
    calcola();
}

void DialogoVetrate::suClic(const QString& nome)
{
    if (Ok(nome)) {
        // The indices are stored only on Ok, so after Annulla Indici still holds what the
        // constructor received. For single glazing the indices of the disabled lists are stored
        // too.
        Indici.IndiceTipoVetrata = int16_t((*this)[QStringLiteral("Combo1")].indice);
        Indici.IndiceTipoEmissivita = int16_t((*this)[QStringLiteral("Combo2")].indice);
        Indici.IndiceTipoDimensioni = int16_t((*this)[QStringLiteral("Combo3")].indice);
        Indici.IndiceTipoGas = int16_t((*this)[QStringLiteral("Combo4")].indice);
        Chiudi(EsitoDialogo::Ok, (*this)[QStringLiteral("Text1")].testo);
    } else if (Annulla(nome)) {
        Chiudi(EsitoDialogo::Annulla, QString());
    }
}

void DialogoVetrate::suModifica(const QString& nome)
{
    OkSeNonVuoto(nome);
}

void DialogoVetrate::suFuoco(const QString& nome)
{
    OkSeNonVuoto(nome);
}

// --------------------------------------------------------------------- telai

DialogoTelai::DialogoTelai(const QString& inizio, int16_t indiceTelaio)
    : Dialogo(QStringLiteral("telai"), QStringLiteral("Trasmittanza termica del telaio")), IndiceTipoTelaio(indiceTelaio)
{
    Cornice(QStringLiteral("Frame1"), QStringLiteral("Materiale"));
    QStringList voci;
    // Filled in table order, since suScelta passes the position in the list straight to
    // trasmittanza_telaio.
    for (const MaterialeTelaio& m : MaterialiTelaio)
        voci << QString::fromUtf8(m.nome);
    Elenco(QStringLiteral("Combo1"), voci, QStringLiteral("Frame1"));
    Etichetta(QStringLiteral("Label1"), QStringLiteral("Trasmittanza termica [W/m² K]"));
    // Set before the index is restored, so a valid index replaces this text with the table's
    // value. DialogoVetrate does the reverse and lets the starting text win.
    Casella(QStringLiteral("Text1"), QString(), true).testo = inizio;
    PulsantiOkAnnulla();
    // An index outside the list restores nothing: the starting text stays, and IndiceTipoTelaio
    // keeps the number it was given.
    if (indiceTelaio >= 0 && indiceTelaio < voci.size()) {
        (*this)[QStringLiteral("Combo1")].indice = indiceTelaio;
        suScelta(QStringLiteral("Combo1"));
    }
    OkSeNonVuoto(QStringLiteral("Text1"));
}

void DialogoTelai::suScelta(const QString&)
{
    const int k = (*this)[QStringLiteral("Combo1")].indice;
    // Without a valid choice the text is left alone, not cleared or set to zero.
    if (const auto v = trasmittanza_telaio(k))
        MostraNumero(QStringLiteral("Text1"), *v, M3);
    // Follows every choice and does not wait for Ok, so after Annulla it holds the last material
    // chosen; the caller has to look at the outcome before using it.
    IndiceTipoTelaio = int16_t(k);
    OkSeNonVuoto(QStringLiteral("Text1"));
}

void DialogoTelai::suClic(const QString& nome)
{
    if (Ok(nome))
        Chiudi(EsitoDialogo::Ok, (*this)[QStringLiteral("Text1")].testo);
    else if (Annulla(nome))
        Chiudi(EsitoDialogo::Annulla, QString());
}

void DialogoTelai::suModifica(const QString& nome)
{
    OkSeNonVuoto(nome);
}

void DialogoTelai::suFuoco(const QString& nome)
{
    OkSeNonVuoto(nome);
}

// ----------------------------------------------------------- vetro_trasm_lin

DialogoTrasmLineare::DialogoTrasmLineare(const QString& inizio)
    : Dialogo(QStringLiteral("vetro_trasm_lin"), QStringLiteral("Trasmittanza termica lineare"))
{
    const QString f = QStringLiteral("Frame1");
    Cornice(f, QStringLiteral("Trasmissione termica lineare del giunto tra telaio e vetrata"));
    Etichetta(QStringLiteral("Label1(0)"), QStringLiteral("Materiale del telaio"), f);
    // The order of the entries is the first index of Giunto, and that of the next list is the
    // second.
    Elenco(QStringLiteral("Combo1"),
           {QStringLiteral("Telaio in legno e telaio in plastica"), QStringLiteral("Telaio in metallo con taglio termico"),
            QStringLiteral("Telaio in metallo senza taglio termico")},
           f);
    Etichetta(QStringLiteral("Label1(1)"), QStringLiteral("Tipo vetrata"), f);
    Elenco(QStringLiteral("Combo2"),
           {QStringLiteral("Vetrata doppia o tripla, vetro non rivestito, intercapedine con aria o gas"),
            QStringLiteral("Vetrata doppia con bassa emissività, vetrata tripla con due rivestimenti a bassa "
                           "emissività intercapedine con aria o gas")},
           f);
    Etichetta(QStringLiteral("Label1(2)"), QStringLiteral("Trasmittanza termica lineare [W/m K]"));
    Casella(QStringLiteral("Text1"), QString(), true).testo = inizio;
    PulsantiOkAnnulla();
    // Only the text is carried over from an earlier use. The dialog receives no indices, so it
    // cannot restore the two choices behind the value.
    OkSeNonVuoto(QStringLiteral("Text1"));
}

void DialogoTrasmLineare::suScelta(const QString&)
{
    const auto v = trasmittanza_lineare_giunto((*this)[QStringLiteral("Combo1")].indice,
                                               (*this)[QStringLiteral("Combo2")].indice);
    // With only one list chosen there is no value and 0 is written over the earlier text. The same
    // 0 is also a valid result, for metal without thermal break with uncoated glazing, so the text
    // alone does not tell the two cases apart.
    MostraNumero(QStringLiteral("Text1"), v.value_or(0.0f), M3);
    OkSeNonVuoto(QStringLiteral("Text1"));
}

void DialogoTrasmLineare::suClic(const QString& nome)
{
    if (Ok(nome))
        Chiudi(EsitoDialogo::Ok, (*this)[QStringLiteral("Text1")].testo);
    else if (Annulla(nome))
        Chiudi(EsitoDialogo::Annulla, QString());
}

void DialogoTrasmLineare::suModifica(const QString& nome)
{
    OkSeNonVuoto(nome);
}

void DialogoTrasmLineare::suFuoco(const QString& nome)
{
    OkSeNonVuoto(nome);
}

// ----------------------------------------------------------------------- gas

DialogoGas::DialogoGas(const StatoApplicazione& stato, BarraStato& barra, const QString& inizio)
    : Dialogo(QStringLiteral("gas"), QStringLiteral("Resistenza termica dell'intercapedine")), stato_(stato), barra_(barra)
{
    Etichetta(QStringLiteral("Label1(0)"), QStringLiteral("Gas"));
    Elenco(QStringLiteral("Combo1"), {QStringLiteral("Aria"), QStringLiteral("Argon")}, QString(), true);
    Etichetta(QStringLiteral("Label1(1)"), QStringLiteral("Spessore intercapedine [mm]"));
    // Six entries for the last index of Intercapedine. The texts are captions only; the lookup
    // uses their positions, so "50" counts as 4.
    Elenco(QStringLiteral("Combo2"),
           {QStringLiteral("6"), QStringLiteral("9"), QStringLiteral("12"), QStringLiteral("15"), QStringLiteral("50"),
            QStringLiteral("100")},
           QString(), true);
    Etichetta(QStringLiteral("Label1(2)"), QStringLiteral("Emissività della superficie"));
    Elenco(QStringLiteral("Combo3"),
           {QStringLiteral("0,2"), QStringLiteral("0,4"), QStringLiteral("0,8"), QStringLiteral("Superficie non trattata")},
           QString(), true);
    Etichetta(QStringLiteral("Label1(3)"), QStringLiteral("Resistenza termica [m² K/W]"));
    Risultato(QStringLiteral("Label2"), QString(), true).testo = inizio;
    PulsantiOkAnnulla();
    OkSeNonVuoto(QStringLiteral("Label2"));
}

void DialogoGas::suScelta(const QString&)
{
    const int gas = (*this)[QStringLiteral("Combo1")].indice;
    const int spessore = (*this)[QStringLiteral("Combo2")].indice;
    const int emissivita = (*this)[QStringLiteral("Combo3")].indice;
    auto& l = (*this)[QStringLiteral("Label2")];
    // Air has an entry for each thickness and emissivity, so the optional is dereferenced without
    // a test; a negative entry added to the air rows would break this. Air at 12 mm and 0,4 gives
    // 0.25. While a choice is missing, the earlier text stays.
    if (gas == 0 && spessore >= 0 && emissivita >= 0) {
        l.testo = FormatNumero(*resistenza_intercapedine(gas, spessore, emissivita), QStringLiteral("##0.000"));
    } else if (gas == 1 && emissivita >= 0) {
        // The thickness is not tested first, because an index of -1 and the argon entries without
        // a value both come back empty. Either way the text is cleared, so an old resistance does
        // not remain beside the new choice.
        const auto v = resistenza_intercapedine(gas, spessore, emissivita);
        l.testo = v ? FormatNumero(*v, QStringLiteral("##0.000")) : QString();
    }
    OkSeNonVuoto(l.nome);
}

void DialogoGas::suClic(const QString& nome)
{
    if (Ok(nome))
        Chiudi(EsitoDialogo::Ok, (*this)[QStringLiteral("Label2")].testo);
    else if (Annulla(nome))
        Chiudi(EsitoDialogo::Annulla, QString());
}

void DialogoGas::suPremuto(const QString& nome)
{
    // Label2 is the only control that answers a press with a message; presses on others are
    // ignored.
    if (nome == QLatin1String("Label2"))
        MostraMessaggioStato(barra_, stato_, QStringLiteral("Campo non editabile"));
}

// ------------------------------------------------------------ tapparelle2

namespace {

// The first index of ResistenzeChiusura, in this order; the next list is the second index.
const char* const Chiusure[4] = {
    "Chiusure avvolgibili in alluminio",
    "Chiusure avvolgibili in legno e plastica senza schiuma",
    "Chiusure avvolgibili in plastica con schiuma",
    "Chiusure in legno da 25 mm a 30 mm di spessore",
};

const char* const Permeabilita[4] = {"Bassa", "Media", "Alta", "Non specificata"};

// [closure kind][air permeability], m² K/W.
const double ResistenzeChiusura[4][4] = {
    {0.15, 0.12, 0.09, 0.01},
    {0.22, 0.16, 0.12, 0.10},
    {0.26, 0.19, 0.13, 0.15},
    {0.30, 0.22, 0.14, 0.20},
};

// Takes a reference to an array of exactly four texts, so a list whose length no longer matches
// the table does not compile.
QStringList Voci(const char* const (&testi)[4])
{
    QStringList voci;
    for (const char* t : testi)
        voci << QString::fromUtf8(t);
    return voci;
}

} // namespace

std::optional<double> resistenza_chiusura(int chiusura, int permeabilita)
{
    if (chiusura < 0 || chiusura > 3 || permeabilita < 0 || permeabilita > 3)
        return std::nullopt;
    // For example, plastic with foam (2) and medium permeability (1) give 0.19.
    return ResistenzeChiusura[chiusura][permeabilita];
}

// The starting text is kept in two forms: as it was, for the close box, and as a number in
// valore_, so that Ok without a new choice still has a value to give to ValoreDialogo.
DialogoTapparelle2::DialogoTapparelle2(const StatoApplicazione& stato, BarraStato& barra, const QString& inizio)
    : Dialogo(QStringLiteral("tapparelle2"), QStringLiteral("Resistenza termica addizionale della chiusura")),
      stato_(stato), barra_(barra), inizio_(inizio), valore_(valore_numerico(inizio))
{
    Etichetta(QStringLiteral("Label1(0)"), QStringLiteral("Tipo di chiusura"));
    Elenco(QStringLiteral("Combo1"), Voci(Chiusure), QString(), true);
    Etichetta(QStringLiteral("Label1(1)"), QStringLiteral("Permeabilità all'aria"));
    Elenco(QStringLiteral("Combo2"), Voci(Permeabilita), QString(), true);
    Etichetta(QStringLiteral("Label1(2)"), QStringLiteral("Resistenza termica addizionale [m² K/W]"));
    Risultato(QStringLiteral("Label2"), QString(), true).testo = inizio;
    PulsantiOkAnnulla();
    OkSeNonVuoto(QStringLiteral("Label2"));
}

void DialogoTapparelle2::scegli_DR()
{
    // Until both lists have a choice the lookup is empty and valore_ keeps its number, so choosing
    // the first list only writes the starting value again in this format.
    if (const auto v = resistenza_chiusura((*this)[QStringLiteral("Combo1")].indice,
                                           (*this)[QStringLiteral("Combo2")].indice))
        valore_ = *v;
    auto& l = (*this)[QStringLiteral("Label2")];
    // Zero or less is shown as an empty text, not as "0", and the check on Ok that follows sees
    // that empty text.
    l.testo = valore_ > 0 ? FormatNumero(valore_, QStringLiteral("##0.000")) : QString();
    OkSeNonVuoto(l.nome);
}

void DialogoTapparelle2::suScelta(const QString&)
{
    scegli_DR();
}

void DialogoTapparelle2::suClic(const QString& nome)
{
    if (Ok(nome)) {
        // The number itself, not the three decimals shown, and set before Chiudi so that it is in
        // place when the dialog ends. The other ways out leave it unchanged.
        ValoreDialogo = float(valore_);
        Chiudi(EsitoDialogo::Ok, (*this)[QStringLiteral("Label2")].testo);
    } else if (Annulla(nome)) {
        Chiudi(EsitoDialogo::Annulla, QString());
    }
}

void DialogoTapparelle2::suPremuto(const QString& nome)
{
    if (nome == QLatin1String("Label2"))
        MostraMessaggioStato(barra_, stato_, QStringLiteral("Campo non editabile"));
}

void DialogoTapparelle2::suChiusura()
{
    // The close box leaves the caller's text as it was.
    Chiudi(EsitoDialogo::Chiusura, inizio_);
}

// -------------------------------------------------- frmFattoreCorrettivoPT

namespace {

// Each description with its increase in per cent. The position is the option's number, so rows can
// be reordered only as whole pairs.
const std::pair<const char*, int> Pareti[6] = {
    {"Parete con isolamento esterno (a cappotto senza aggetti-balconi)", 0},
    {"Parete con isolamento esterno (a cappotto conaggetti-balconi)", 5},
    {"Parete omogenea in mattoni pieni o pietra senza isolante", 5},
    {"Parete a cassa vuota con mattoni forati senza isolante", 10},
    {"Parete a cassa vuota con isolamento nell'intercapedine", 20},
    {"Pannello prefabbricato in calcestruzzo con isolante all'interno", 30},
};

} // namespace

DialogoFattorePT::DialogoFattorePT(const QString& inizio)
    : Dialogo(QStringLiteral("frmFattoreCorrettivoPT"), QStringLiteral("Fattore correttivo per i ponti termici")),
      inizio_(inizio)
{
    auto& t1 = Etichetta(QStringLiteral("Text2(0)"),
                         QStringLiteral("Al fine di semplificare la procedura di calcolo i ponti termici non vengono "
                                        "considerati separatamente. Recependo le indicazioni del CTI, l'effetto dei "
                                        "ponti termici viene determinato in modo indiretto incrementando il valore di "
                                        "tramittanza termica della parete (opaca) in cui sono presenti. "));
    t1.multiriga = true;
    t1.larghezza = 7000;
    Etichetta(QStringLiteral("Text2(1)"), QStringLiteral("Si precisa che, in questo caso, tutte le misure geometriche "
                                                         "delle strutture disperdenti devono essere effettuate "
                                                         "all'esterno."))
        .multiriga = true;
    Cornice(QStringLiteral("Frame1"), QStringLiteral("Descrizione della parete"));
    // The loop's index ties option k to row k of Pareti. The limit 6 is written here as well as in
    // the array, and both must change together.
    for (int k = 0; k < 6; ++k)
        Opzione(NomeIndice(QStringLiteral("Option1"), k), QString::fromUtf8(Pareti[k].first), QStringLiteral("Frame1"));
    Etichetta(QStringLiteral("Label1"), QStringLiteral("Fattore correttivo Fpt [%]"));
    // The starting percentage is shown without selecting an option, since a number such as 5
    // belongs to two descriptions.
    Casella(QStringLiteral("Text1"), QString(), true).testo = inizio;
    PulsantiOkAnnulla();
    OkSeNonVuoto(QStringLiteral("Text1"));
}

void DialogoFattorePT::suClic(const QString& nome)
{
    // One branch serves the whole group. The opening bracket in the prefix keeps out a control
    // whose name merely begins with "Option1".
    if (nome.startsWith(QLatin1String("Option1("))) {
        const int k = OpzioneScelta(QStringLiteral("Option1"));
        // The chosen option is asked of the group and not read from the name. Option 4 gives 20,
        // shown without decimals; a negative index, meaning no option, leaves the text as it is.
        if (k >= 0)
            MostraNumero(QStringLiteral("Text1"), Pareti[k].second, QStringLiteral("####0"));
        OkSeNonVuoto(QStringLiteral("Text1"));
    } else if (Ok(nome)) {
        Chiudi(EsitoDialogo::Ok, (*this)[QStringLiteral("Text1")].testo);
    } else if (Annulla(nome)) {
        Chiudi(EsitoDialogo::Annulla, QString());
    }
}

void DialogoFattorePT::suModifica(const QString& nome)
{
    OkSeNonVuoto(nome);
}

void DialogoFattorePT::suFuoco(const QString& nome)
{
    OkSeNonVuoto(nome);
}

void DialogoFattorePT::suChiusura()
{
    // Answers the starting text, unlike Annulla, whose answer is empty. A percentage picked before
    // closing is dropped.
    Chiudi(EsitoDialogo::Chiusura, inizio_);
}

} // namespace caldavia

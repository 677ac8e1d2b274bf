/*
 * Opens the editor's input dialogs and returns their answers as text. Each opener first looks for
 * its function in the context's DialoghiEditor and, if there is one, returns that answer at once.
 * Otherwise it builds the dialog on the caller's values, runs it with EseguiDialogo and, for the
 * dialogs that give back more than text, copies those values out only after an answer that is not
 * empty. Two function-local statics hold the program-wide bags of dialogs and services.
 */
#include "core/BarraStato.h"
#include "core/DocumentoProgetto.h"
#include "editor/PorteEditor.h"

#include "core/InputNumerico.h"
#include "core/Progetto.h"
#include "core/ProgettoVuoti.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "editor/dialoghi/DialoghiApporti.h"
#include "editor/dialoghi/DialoghiCaselle.h"
#include "calc/dialoghi/DialoghiSerramenti.h"
#include "editor/dialoghi/DialoghiZone.h"
#include "platform/ModelloDialogo.h"
#include "core/dialoghi/Inboxs.h"

namespace caldavia {

// The bag is built at the first call and the same object is returned afterwards, so a member
// filled through this reference is seen by later callers.
DialoghiEditor& Dialoghi()
{
    static DialoghiEditor d;
    return d;
}

ServiziEditor& ServiziDelEditor()
{
    static ServiziEditor s;
    return s;
}

namespace {

// A selection that is not a valid slot falls back to slot 0, so the dialogs have a room to read
// without indexing outside the array. The reference points into the open project and lasts no
// longer than it.
const Locale& LocaleCorrenteProgetto(const DocumentoProgetto& doc)
{
    const int16_t n = doc.Selezioni.LocaleCorrente;
    return doc.Aperto().Locali[size_t(SlotValido(n, MaxLocali) ? n : 0)];
}

} // namespace

ContestoNumeri NumeriDialoghi(const ContestoDialoghiEditor& contesto)
{
    return {contesto.barra, contesto.stato, contesto.finestre};
}

// The request is taken by value, so changes to it stay here; the caller gets window geometry back
// only through the array that datiInfisso points to.
QString ChiediInboxs(const ContestoDialoghiEditor& contesto, RichiestaInboxs richiesta)
{
    if (contesto.dialoghi.inboxs)
        return contesto.dialoghi.inboxs(richiesta);
    DialogoInboxs d(richiesta.testo, richiesta.etichetta, richiesta.immagine);
    d.AmmettiNegativi = richiesta.ammettiNegativi;
    DatiInfisso dati;
    // The calculator needs both the flag and the array. With either missing its button is not set
    // up, and no geometry is read or written.
    if (richiesta.calcola && richiesta.datiInfisso) {
        const auto& v = *richiesta.datiInfisso;
        dati.AreaVetro = v[0];
        dati.AreaTelaio = v[1];
        dati.AreaPannello = v[2];
        dati.PerimetroVetro = v[3];
        dati.PerimetroPannello = v[4];
        dati.TipoValore = richiesta.codiceInfisso;
        d.MostraCalcola(NumeriDialoghi(contesto), dati);
    }
    const QString risposta = EseguiDialogo(d);
    // An empty answer leaves the caller's array untouched. The write-back keeps the order of the
    // reading above, so position 3 is the glass perimeter both ways; change the two together.
    if (richiesta.calcola && richiesta.datiInfisso && !risposta.isEmpty()) {
        auto& v = *richiesta.datiInfisso;
        v = {d.Infisso.AreaVetro, d.Infisso.AreaTelaio, d.Infisso.AreaPannello, d.Infisso.PerimetroVetro,
             d.Infisso.PerimetroPannello};
    }
    return risposta;
}

QString ChiediCodici(const ContestoDialoghiEditor& contesto, const RichiestaCodici& richiesta)
{
    if (contesto.dialoghi.inboxtcodici)
        return contesto.dialoghi.inboxtcodici(richiesta);
    DialogoInboxtcodici d(contesto.documento.Aperto(), contesto.stato, contesto.finestre, richiesta.testo,
                          richiesta.etichetta, richiesta.immagine);
    d.AmmettiNegativi = richiesta.ammettiNegativi;
    // The buttons are set before the dialog runs: 2 is the delete button, 3 the change button and
    // 4 the list button of the request.
    d[QStringLiteral("Command1(2)")].abilitato = richiesta.cancellaAbilitato;
    d[QStringLiteral("Command1(3)")].visibile = richiesta.cambiaVisibile;
    d[QStringLiteral("Command1(3)")].abilitato = richiesta.cambiaAbilitato;
    d[QStringLiteral("Command1(4)")].visibile = richiesta.listaVisibile;
    return EseguiDialogo(d);
}

QString ChiediTesto(const ContestoDialoghiEditor& contesto, const QString& etichetta, const QString& testo)
{
    if (contesto.dialoghi.inboxtext)
        return contesto.dialoghi.inboxtext(etichetta, testo);
    DialogoInboxtext d(testo, etichetta);
    return EseguiDialogo(d);
}

QString ChiediRadiatore(const ContestoDialoghiEditor& contesto, const QString& testo)
{
    if (contesto.dialoghi.radiatore)
        return contesto.dialoghi.radiatore(testo);
    DocumentoProgetto& doc = contesto.documento;
    DialogoRadiatore d(NumeriDialoghi(contesto), LocaleCorrenteProgetto(doc));
    const QString risposta = EseguiDialogo(d);
    // The element chosen goes with its output; the caller stores the output.
    const int16_t locale = doc.Selezioni.LocaleCorrente;
    // Neither a cancelled dialog nor the answer "-1" changes the stored element. The slot is
    // checked again because the dialog may have been showing the fallback slot 0, which must not
    // lead to a write through an invalid index.
    if (!risposta.isEmpty() && risposta != QLatin1String("-1") && SlotValido(locale, MaxLocali))
        doc.Aperto().Locali[size_t(locale)].ElementoDiRadiatore = d.Locale.ElementoDiRadiatore;
    return risposta;
}

QString ChiediRicambi(const ContestoDialoghiEditor& contesto, const QString& captionZona, const QString& testo)
{
    if (contesto.dialoghi.forzata2)
        return contesto.dialoghi.forzata2(captionZona, testo);
    const DocumentoProgetto& doc = contesto.documento;
    const int16_t n = doc.Selezioni.LocaleCorrente;
    const ZonaTermica& zona = doc.Aperto().ZoneTermiche[size_t(SlotValido(n, MaxZone) ? n : 0)];
    DialogoRicambi d(zona, LocaleCorrenteProgetto(doc), captionZona);
    return EseguiDialogo(d);
}

QString ChiediFattoreBu(const ContestoDialoghiEditor& contesto, RichiestaFattoreBu& richiesta)
{
    if (contesto.dialoghi.frmFattoreBu)
        return contesto.dialoghi.frmFattoreBu(richiesta);
    // The dialog works on an empty scratch room that receives only the temperature, so no room of
    // the project is touched. The calculation type and the temperature return through the request,
    // and only when the answer is not empty.
    Locale_nr copia = Locale_nrVuoto();
    copia.temperatura_interna = richiesta.temperatura;
    DialogoFattoreBu d(NumeriDialoghi(contesto), copia, richiesta.testo, richiesta.tipoCalcoloBu, richiesta.cancellaAbilitato);
    d.Caption += richiesta.suffissoCaption;
    const QString risposta = EseguiDialogo(d);
    if (!risposta.isEmpty()) {
        richiesta.tipoCalcoloBu = d.TipoCalcoloBu;
        richiesta.temperatura = d.Locale.temperatura_interna;
    }
    return risposta;
}

QString ChiediVetrate(const ContestoDialoghiEditor& contesto, const QString& testo, std::array<int16_t, 4>& indici)
{
    if (contesto.dialoghi.vetrate)
        return contesto.dialoghi.vetrate(testo, indici);
    DatiInfisso dati;
    dati.IndiceTipoVetrata = indici[0];
    dati.IndiceTipoEmissivita = indici[1];
    dati.IndiceTipoDimensioni = indici[2];
    dati.IndiceTipoGas = indici[3];
    DialogoVetrate d(testo, dati);
    const QString risposta = EseguiDialogo(d);
    // The four indices go back in the order in which they were read, and a cancelled dialog keeps
    // the previous choices.
    if (!risposta.isEmpty())
        indici = {d.Indici.IndiceTipoVetrata, d.Indici.IndiceTipoEmissivita, d.Indici.IndiceTipoDimensioni,
                  d.Indici.IndiceTipoGas};
    return risposta;
}

QString ChiediTelai(const ContestoDialoghiEditor& contesto, const QString& testo, int16_t& tipoTelaio)
{
    if (contesto.dialoghi.telai)
        return contesto.dialoghi.telai(testo, tipoTelaio);
    DialogoTelai d(testo, tipoTelaio);
    const QString risposta = EseguiDialogo(d);
    // The frame kind follows the same rule: it changes only together with an answer.
    if (!risposta.isEmpty())
        tipoTelaio = d.IndiceTipoTelaio;
    return risposta;
}

QString ChiediTrasmittanzaLineare(const ContestoDialoghiEditor& contesto, const QString& testo)
{
    if (contesto.dialoghi.vetro_trasm_lin)
        return contesto.dialoghi.vetro_trasm_lin(testo);
    DialogoTrasmLineare d(testo);
    return EseguiDialogo(d);
}

QString ChiediGas(const ContestoDialoghiEditor& contesto, const QString& testo)
{
    if (contesto.dialoghi.gas)
        return contesto.dialoghi.gas(testo);
    DialogoGas d(contesto.stato, contesto.barra, testo);
    return EseguiDialogo(d);
}

QString ChiediTapparelle(const ContestoDialoghiEditor& contesto, const QString& testo)
{
    if (contesto.dialoghi.tapparelle2)
        return contesto.dialoghi.tapparelle2(testo);
    DialogoTapparelle2 d(contesto.stato, contesto.barra, testo);
    return EseguiDialogo(d);
}

} // namespace caldavia

#include "editor/PorteEditor.h"

#include "core/BarraStato.h"
#include "core/ServiziFinestre.h"

namespace caldavia {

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

QString InboxSemplice(const QString& etichetta, int immagine, const QString& testo)
{
    return Finestre().MostraInboxs ? Finestre().MostraInboxs(etichetta, immagine, testo) : QString();
}

QString NonDisponibile()
{
    MostraMessaggioStato(QStringLiteral("Finestra di calcolo non ancora disponibile"));
    return {};
}

} // namespace

QString ChiediInboxs(RichiestaInboxs richiesta)
{
    if (Dialoghi().inboxs)
        return Dialoghi().inboxs(richiesta);
    return InboxSemplice(richiesta.etichetta, richiesta.immagine, richiesta.testo);
}

QString ChiediCodici(const RichiestaCodici& richiesta)
{
    if (Dialoghi().inboxtcodici)
        return Dialoghi().inboxtcodici(richiesta);
    return InboxSemplice(richiesta.etichetta, richiesta.immagine, richiesta.testo);
}

QString ChiediTesto(const QString& etichetta, const QString& testo)
{
    if (Dialoghi().inboxtext)
        return Dialoghi().inboxtext(etichetta, testo);
    if (!Finestre().MostraInboxs)
        return QStringLiteral("canccccella");
    const QString risposta = Finestre().MostraInboxs(etichetta, 0, testo);
    // The plain box cannot tell an empty text from Annulla.
    return risposta.isEmpty() ? QStringLiteral("canccccella") : risposta;
}

QString ChiediRadiatore(const QString& testo)
{
    return Dialoghi().radiatore ? Dialoghi().radiatore(testo) : NonDisponibile();
}

QString ChiediRicambi(const QString& captionZona, const QString& testo)
{
    return Dialoghi().forzata2 ? Dialoghi().forzata2(captionZona, testo) : NonDisponibile();
}

QString ChiediFattoreBu(RichiestaFattoreBu& richiesta)
{
    return Dialoghi().frmFattoreBu ? Dialoghi().frmFattoreBu(richiesta) : NonDisponibile();
}

QString ChiediVetrate(const QString& testo, std::array<int16_t, 4>& indici)
{
    return Dialoghi().vetrate ? Dialoghi().vetrate(testo, indici) : NonDisponibile();
}

QString ChiediTelai(const QString& testo, int16_t& tipoTelaio)
{
    return Dialoghi().telai ? Dialoghi().telai(testo, tipoTelaio) : NonDisponibile();
}

QString ChiediTrasmittanzaLineare(const QString& testo)
{
    return Dialoghi().vetro_trasm_lin ? Dialoghi().vetro_trasm_lin(testo) : NonDisponibile();
}

QString ChiediGas(const QString& testo) { return Dialoghi().gas ? Dialoghi().gas(testo) : NonDisponibile(); }

QString ChiediTapparelle(const QString& testo)
{
    return Dialoghi().tapparelle2 ? Dialoghi().tapparelle2(testo) : NonDisponibile();
}

} // namespace caldavia

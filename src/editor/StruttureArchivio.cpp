#include "editor/StruttureArchivio.h"

#include "archives/Archivio.h"
#include "archives/Dialetto.h"
#include "archives/Immagini.h"
#include "core/BarraStato.h"
#include "core/Notifiche.h"
#include "core/Progetto.h"
#include "core/ProgettoRecordArchivio.h"
#include "core/ProgettoVuoti.h"
#include "core/StatoApplicazione.h"
#include "editor/ArchivioEditor.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <optional>

namespace caldavia {

namespace {

using T = StrutturaEdiliziaTipo;

const QString TabellaStrutture = QStringLiteral("StruttureEdilizie");
const QString ChiaveStrutture = QStringLiteral("ID_struttura_edilizia");
const QString TabellaStrati = QStringLiteral("Strati");
const QString TabellaPonti = QStringLiteral("PontiTermici");
const QString ChiavePonti = QStringLiteral("ID_ponte_termico");

template <class V>
QVariant Valore(const V& v)
{
    if constexpr (std::is_same_v<V, float>)
        return double(v);
    else if constexpr (std::is_same_v<V, int16_t>)
        return int(v);
    else if constexpr (std::is_same_v<V, bool>)
        return v ? 1 : 0; // flag columns are numbers on every engine
    else
        return v;
}

template <class V>
void Imposta(V& campo, const QVariant& v)
{
    if constexpr (std::is_same_v<V, float>)
        campo = v.toFloat();
    else if constexpr (std::is_same_v<V, int16_t>)
        campo = int16_t(v.toInt());
    else if constexpr (std::is_same_v<V, bool>)
        campo = v.toBool();
    else
        campo = v.toString();
}

template <class V>
CampoStrutturaArchivio Campo(const char* colonna, V T::*m, QVariant seNullo = QVariant(0))
{
    CampoStrutturaArchivio c;
    c.colonna = QString::fromUtf8(colonna);
    c.seNullo = seNullo;
    c.testo = std::is_same_v<V, QString>;
    c.leggi = [m](const T& t) { return Valore(t.*m); };
    c.scrivi = [m](T& t, const QVariant& v) { Imposta(t.*m, v); };
    return c;
}

template <class V>
CampoStrutturaArchivio CampoSerramento(const char* base, int n, V Serramento::*m, QVariant seNullo = QVariant(0))
{
    CampoStrutturaArchivio c;
    c.colonna = QString::fromLatin1(base) + QString::number(n);
    c.serramento = n;
    c.seNullo = seNullo;
    c.leggi = [m, n](const T& t) { return Valore(t.Serramenti[n].*m); };
    c.scrivi = [m, n](T& t, const QVariant& v) { Imposta(t.Serramenti[n].*m, v); };
    return c;
}

template <class V>
CampoStrutturaArchivio CampoPannello(const char* base, int n, V PannelloSerramento::*m)
{
    CampoStrutturaArchivio c;
    c.colonna = QString::fromLatin1(base) + QString::number(n);
    c.serramento = n;
    c.seNullo = 0;
    c.leggi = [m, n](const T& t) { return Valore(t.PannelliSerramento[n].*m); };
    c.scrivi = [m, n](T& t, const QVariant& v) { Imposta(t.PannelliSerramento[n].*m, v); };
    return c;
}

std::vector<CampoStrutturaArchivio> CostruisciMappa()
{
    std::vector<CampoStrutturaArchivio> c;
    c.push_back(Campo("tipologia", &T::categoria, QVariant()));
    c.push_back(Campo("Descrizione", &T::descrizione, QVariant()));
    c.push_back(Campo("adduttanza_interna", &T::adduttanza_interna));
    c.push_back(Campo("adduttanza_esterna", &T::adduttanza_esterna));
    c.push_back(Campo("resistenza_termica_sup_interna", &T::resistenza_termica_sup_interna));
    c.push_back(Campo("resistenza_termica_sup_esterna", &T::resistenza_termica_sup_esterna));
    c.push_back(Campo("trasmittanza", &T::trasmittanza));
    c.push_back(Campo("resistenza_termica", &T::resistenza_termica));
    c.push_back(Campo("massa_frontale", &T::massa_frontale));
    c.push_back(Campo("spessore_totale", &T::spessore_totale));
    c.push_back(Campo("tipos", &T::tipos, QStringLiteral("O")));
    c.push_back(Campo("emissività", &T::emissivita));
    c.push_back(Campo("nserr", &T::nserr));
    c.push_back(Campo("resistenza_interspazio", &T::resistenza_interspazio));
    c.push_back(Campo("resistenza_tapparella", &T::resistenza_tapparella));
    for (int n = 1; n <= 2; ++n) {
        c.push_back(CampoSerramento("area_vetro", n, &Serramento::area_vetro));
        c.push_back(CampoSerramento("spessore_vetro", n, &Serramento::spessore_vetro));
        c.push_back(CampoSerramento("trasm_vetro", n, &Serramento::trasm_vetro));
        c.push_back(CampoSerramento("area_telaio", n, &Serramento::area_telaio));
        c.push_back(CampoSerramento("spessore_telaio", n, &Serramento::spessore_telaio));
        c.push_back(CampoSerramento("trasm_telaio", n, &Serramento::trasm_telaio));
        c.push_back(CampoSerramento("res_inter", n, &Serramento::res_inter));
        c.push_back(CampoSerramento("n_vetri", n, &Serramento::n_vetri));
        c.push_back(CampoSerramento("perimetro_vetro", n, &Serramento::perimetro_vetro));
        c.push_back(CampoSerramento("trasm_lineica", n, &Serramento::trasm_lineica));
        c.push_back(CampoPannello("area_pannello", n, &PannelloSerramento::area_pannello));
        c.push_back(CampoPannello("trasm_pannello", n, &PannelloSerramento::trasm_pannello));
        c.push_back(CampoPannello("trasm_lin_pannello", n, &PannelloSerramento::trasm_lineica_pannello));
        c.push_back(CampoPannello("perimetro_pannello", n, &PannelloSerramento::perimetro_pannello));
    }
    // The glazing's transmittance and kinds travel too, so that a stored
    // glazed type comes back whole; a kind never stored reads "none chosen".
    for (int n = 1; n <= 2; ++n) {
        c.push_back(CampoSerramento("trasmittanza_vetrata", n, &Serramento::trasmittanza_vetrata));
        c.push_back(CampoSerramento("tipo_telaio", n, &Serramento::tipo_telaio, -1));
        c.push_back(CampoSerramento("tipo_vetrata", n, &Serramento::tipo_vetrata, -1));
        c.push_back(CampoSerramento("tipo_emiss", n, &Serramento::tipo_emiss, -1));
        c.push_back(CampoSerramento("tipo_dimensioni", n, &Serramento::tipo_dimensioni, -1));
        c.push_back(CampoSerramento("tipo_gas", n, &Serramento::tipo_gas, -1));
    }
    return c;
}

template <class V>
CampoStratoArchivio CampoStrato(const char* colonna, V Strato::*m)
{
    return {QString::fromUtf8(colonna), [m](const Strato& s) { return Valore(s.*m); },
            [m](Strato& s, const QVariant& v) { Imposta(s.*m, v); }};
}

template <class V>
CampoStratoArchivio CampoMateriale(const char* colonna, V DatiMateriale::*m)
{
    return {QString::fromUtf8(colonna), [m](const Strato& s) { return Valore(s.DatiMateriale.*m); },
            [m](Strato& s, const QVariant& v) { Imposta(s.DatiMateriale.*m, v); }};
}

std::vector<CampoStratoArchivio> CostruisciMappaStrati()
{
    std::vector<CampoStratoArchivio> c;
    c.push_back(CampoStrato("Spessore", &Strato::spessore));
    // The material's texts have fixed lengths in the project, none in the archive.
    c.push_back({QStringLiteral("tipologia"),
                 [](const Strato& s) { return QVariant(s.DatiMateriale.tipologia.trimmed()); },
                 [](Strato& s, const QVariant& v) { s.DatiMateriale.tipologia = TestoFisso(v.toString(), 25); }});
    c.push_back({QStringLiteral("Descrizione"),
                 [](const Strato& s) { return QVariant(s.DatiMateriale.descrizione.trimmed()); },
                 [](Strato& s, const QVariant& v) { s.DatiMateriale.descrizione = TestoFisso(v.toString(), 100); }});
    c.push_back(CampoMateriale("densità", &DatiMateriale::densita));
    c.push_back(CampoMateriale("permeabilità1", &DatiMateriale::permeabilita1));
    c.push_back(CampoMateriale("permeabilità2", &DatiMateriale::permeabilita2));
    c.push_back(CampoMateriale("conducibilità", &DatiMateriale::conducibilita));
    c.push_back(CampoMateriale("capacità_termica", &DatiMateriale::capacita_termica));
    c.push_back(CampoMateriale("resistenza_vapore", &DatiMateriale::resistenza_vapore));
    c.push_back(CampoMateriale("maggiorazione", &DatiMateriale::maggiorazione));
    c.push_back(CampoMateriale("conduttanza", &DatiMateriale::conduttanza));
    c.push_back(CampoStrato("pattern", &Strato::pattern));
    c.push_back(CampoStrato("calcola_massa_superficiale", &Strato::calcola_massa_superficiale));
    return c;
}

QVariant Colonna(const QSqlRecord& r, const QString& nome)
{
    const int i = r.indexOf(nome);
    return i < 0 || r.isNull(i) ? QVariant() : r.value(i);
}

QByteArray ImmagineColonna(const QSqlRecord& r, const QString& nome)
{
    const QByteArray b = Colonna(r, nome).toByteArray();
    return CaricaImmagineDaCampo(b).isNull() ? QByteArray() : b;
}

// The rows of a selection by one key.
std::optional<std::vector<QSqlRecord>> Righe(QSqlDatabase& db, const QString& sql, const QVariant& chiave,
                                             QString* errore)
{
    if (!db.isOpen()) {
        *errore = QStringLiteral("archivio non aperto");
        return std::nullopt;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    q.addBindValue(chiave);
    if (!q.exec()) {
        *errore = q.lastError().text();
        return std::nullopt;
    }
    std::vector<QSqlRecord> righe;
    while (q.next())
        righe.push_back(q.record());
    return righe;
}

QString Trasmittanza(float u) { return FormatNumero(double(u), QStringLiteral("##0.000")); }

// The store's end: committed, or the database's message.
bool Concludi(TransazioneArchivio& t, bool ok, QString errore, const QString& fallita)
{
    if (ok && !t.Conferma()) {
        ok = false;
        errore = t.Errore();
    }
    if (!ok)
        MessaggioErroreArchivio(fallita, errore);
    return ok;
}

} // namespace

const std::vector<CampoStrutturaArchivio>& MappaStruttureArchivio()
{
    static const std::vector<CampoStrutturaArchivio> m = CostruisciMappa();
    return m;
}

const std::vector<CampoStratoArchivio>& MappaStratiArchivio()
{
    static const std::vector<CampoStratoArchivio> m = CostruisciMappaStrati();
    return m;
}

QVariant ResistenzaTermicaStrato(const Strato& s)
{
    const auto& m = s.DatiMateriale;
    double r;
    if (m.conducibilita > 0)
        r = double(s.spessore) / double(m.conducibilita);
    else if (m.conduttanza != 0)
        r = 1.0 / double(m.conduttanza);
    else
        return NullNumero();
    return std::round(r * 1000.0) / 1000.0;
}

EsitoCatalogo PrelevaStrutturaEdiliziaArchivio(int16_t slot, int32_t id)
{
    if (!SlotValido(slot, MaxStruttureTipo))
        return {};
    if (id == 0) {
        MessaggioAttenzione(QStringLiteral(
            "La finestra 'Archivio strutture edilizie' è chiusa o in essa non è stato selezionato alcuna struttura "
            "edilizia.\r\n\r\nAprire l'archivio strutture edilizie dal menu archivi, selezionare una struttura "
            "edilizia e ripetere l'operazione."));
        return {};
    }
    Progetto& p = ProgettoCorrente();
    if (!ConfermaSostituzione(InUso(p.StruttureEdilizieTipo[slot].in_uso),
                    QStringLiteral("Sostituire la struttura edilizia di progetto con quella selezionata "
                                   "nell'archivio strutture edilizie?")))
        return {};
    // Everything is read before the slot is touched.
    QSqlDatabase db = ConnessioneArchivio();
    QString errore;
    const auto righe = Righe(db,
                             QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                                 .arg(Nome(db, TabellaStrutture), Nome(db, ChiaveStrutture)),
                             id, &errore);
    if (!righe) {
        MessaggioErroreArchivio(QStringLiteral("Lettura della struttura edilizia non riuscita."), errore);
        return {};
    }
    if (righe->empty())
        return {};
    const QSqlRecord& r = righe->front();
    T t = StrutturaEdiliziaTipoVuota();
    t.in_uso = QStringLiteral("S");
    const QVariant nserr = Colonna(r, QStringLiteral("nserr"));
    const bool doppio = nserr.isValid() && nserr.toInt() > 0;
    for (const CampoStrutturaArchivio& c : MappaStruttureArchivio()) {
        if (c.serramento == 2 && !doppio)
            continue;
        const QVariant v = Colonna(r, c.colonna);
        if (v.isValid())
            c.scrivi(t, c.testo ? QVariant(v.toString().trimmed()) : v);
        else if (c.seNullo.isValid())
            c.scrivi(t, c.seNullo);
    }
    t.tipos = TestoFisso(t.tipos.trimmed(), 1);
    if (t.tipos.trimmed().isEmpty())
        t.tipos = QStringLiteral("O");
    if (t.tipos == QLatin1String("O")) {
        const auto strati = Righe(db,
                                  QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3")
                                      .arg(Nome(db, TabellaStrati), Nome(db, ChiaveStrutture),
                                           Nome(db, QStringLiteral("Posizione"))),
                                  id, &errore);
        if (!strati) {
            MessaggioErroreArchivio(QStringLiteral("Lettura degli strati della struttura edilizia non riuscita."),
                                    errore);
            return {};
        }
        int k = 0;
        for (const QSqlRecord& s : *strati) {
            // A layer without thickness is no layer: the next one closes up.
            if (Colonna(s, QStringLiteral("Spessore")).toFloat() <= 0)
                continue;
            if (++k > MaxStratiArchivio)
                break;
            Strato& strato = t.Strati[k];
            strato.DatiMateriale = DatiMaterialeVuoto();
            for (const CampoStratoArchivio& c : MappaStratiArchivio())
                if (const QVariant v = Colonna(s, c.colonna); v.isValid())
                    c.scrivi(strato, v);
            strato.DatiMateriale.in_uso = QStringLiteral("S");
            strato.posizione = int16_t(k);
            strato.customPattern = ImmagineColonna(s, QStringLiteral("customPattern"));
        }
    }
    p.StruttureEdilizieTipo[slot] = t;
    p.ImmaginiStruttureTipo[slot] = ImmagineColonna(r, QStringLiteral("immagine"));
    p.SchemiStruttureTipo[slot].clear();
    SegnaProgettoModificato();
    return {true, t.descrizione.trimmed(), Trasmittanza(t.trasmittanza)};
}

EsitoCatalogo IncollaStrutturaEdilizia(int16_t slot)
{
    if (!SlotValido(slot, MaxStruttureTipo))
        return {};
    Progetto& p = ProgettoCorrente();
    if (!ConfermaSostituzione(InUso(p.StruttureEdilizieTipo[slot].in_uso),
                    QStringLiteral("Sostituire la struttura edilizia di progetto con quella presente negli appunti?")))
        return {};
    const StrutturaEdiliziaArchivio& a = Stato().AppuntiStruttura;
    T t = StrutturaEdiliziaTipoVuota();
    t.in_uso = QStringLiteral("S");
    t.descrizione = a.descrizione;
    t.categoria = a.tipologia;
    t.adduttanza_interna = a.adduttanza_interna;
    t.adduttanza_esterna = a.adduttanza_esterna;
    t.resistenza_termica_sup_interna = a.resistenza_termica_sup_interna;
    t.resistenza_termica_sup_esterna = a.resistenza_termica_sup_esterna;
    t.trasmittanza = a.trasmittanza;
    t.resistenza_termica = a.resistenza_termica;
    t.massa_frontale = a.massa_frontale;
    t.spessore_totale = a.spessore_totale;
    t.tipos = a.tipos;
    t.emissivita = a.emissivita;
    t.nserr = a.nserr;
    t.resistenza_interspazio = a.resistenza_interspazio;
    t.resistenza_tapparella = a.resistenza_tapparella;
    for (int n = 1; n <= MaxSerramenti; ++n) {
        t.Serramenti[n] = a.Serramenti[n];
        t.PannelliSerramento[n] = a.Pannelli[n];
    }
    if (t.tipos == QLatin1String("O")) {
        for (int k = 1; k <= MaxStratiArchivio; ++k) {
            const StratoArchivio& e = a.Strati[k];
            if (e.ID_strato <= 0 && !InUso(e.materiale.in_uso))
                continue;
            Strato& s = t.Strati[k];
            s = Strato{};
            s.DatiMateriale = DatiMaterialeVuoto();
            s.spessore = e.spessore;
            s.pattern = int16_t(e.pattern);
            s.calcola_massa_superficiale = e.calcola_massa_superficiale;
            s.posizione = int16_t(k);
            DatiMateriale& m = s.DatiMateriale;
            const MaterialeArchivio& d = e.materiale;
            m.in_uso = QStringLiteral("S");
            m.descrizione = TestoFisso(d.descrizione, 100);
            m.tipologia = TestoFisso(d.tipologia, 25);
            m.densita = d.densita;
            m.permeabilita1 = d.permeabilita1;
            m.permeabilita2 = d.permeabilita2;
            m.conducibilita = d.conducibilita;
            m.capacita_termica = d.capacita_termica;
            m.resistenza_vapore = d.resistenza_vapore;
            m.maggiorazione = d.maggiorazione;
            m.conduttanza = d.conduttanza;
        }
    }
    p.StruttureEdilizieTipo[slot] = t;
    p.ImmaginiStruttureTipo[slot] = a.immagine;
    p.SchemiStruttureTipo[slot] = a.schema;
    SegnaProgettoModificato();
    return {true, t.descrizione.trimmed(), Trasmittanza(t.trasmittanza)};
}

namespace {

// The search of an archive of types by their description, in the order of
// their typology: the key of the record chosen, 0 for none.
int32_t CercaPerDescrizione(const QString& titolo, const QString& etichetta, int immagine, const QString& archivio,
                            const QString& tabella, const QString& chiave, const QString& nessunRisultato)
{
    QSqlDatabase db = ConnessioneArchivio();
    RicercaArchivio ricerca;
    ricerca.dialogo.caption = titolo;
    ricerca.dialogo.etichetta = EtichettaRicerca(etichetta);
    ricerca.dialogo.immagine = immagine;
    ricerca.archivio = archivio;
    ricerca.tabella = tabella;
    ricerca.chiave = chiave;
    ricerca.ordine = {QStringLiteral("tipologia"), chiave};
    ricerca.nessunRisultato = nessunRisultato;
    ricerca.condizione = [](Motore m, const RicercaDigitata& t) {
        return CondizioneRicerca(m, QStringLiteral("Descrizione"), t.testo, t.esatta);
    };
    return CercaInArchivio(db, ricerca);
}

} // namespace

EsitoCatalogo RicercaStruttura(int16_t slot)
{
    const int32_t chiave = CercaPerDescrizione(QStringLiteral("Ricerca struttura edilizia"),
                                               QStringLiteral("Descrizione dell struttura edilizia da ricercare"), 3,
                                               QStringLiteral("Strutture edilizie"), TabellaStrutture, ChiaveStrutture,
                                               QStringLiteral("Nessuna struttura edilizia"));
    if (chiave <= 0)
        return {};
    SegnaProgettoModificato();
    return PrelevaStrutturaEdiliziaArchivio(slot, chiave);
}

bool InserisciStrutturaEdiliziaArchivio(int16_t slot)
{
    if (!SlotValido(slot, MaxStruttureTipo))
        return false;
    if (!ConfermaInserimento(QStringLiteral(
            "Inserire in archivio un nuovo record contenente la struttura edilizia di progetto selezionata?")))
        return false;
    const Progetto& p = ProgettoCorrente();
    const T& t = p.StruttureEdilizieTipo[slot];
    ValoriRiga v;
    for (const CampoStrutturaArchivio& c : MappaStruttureArchivio())
        if (c.scritto)
            v.emplace_back(c.colonna, c.colonna == QLatin1String("tipos") ? QVariant(t.tipos.trimmed()) : c.leggi(t));
    QSqlDatabase db = ConnessioneArchivio();
    TransazioneArchivio tr(db);
    QString errore = tr.Errore();
    qint64 chiave = 0;
    bool ok = tr.Iniziata() && InserisciRiga(db, TabellaStrutture, ChiaveStrutture, v, &chiave, &errore);
    const QImage immagine = CaricaImmagineDaCampo(p.ImmaginiStruttureTipo[slot]);
    if (ok && !immagine.isNull())
        ok = SalvaImmagineInCampo(db, &immagine, TabellaStrutture, chiave, QStringLiteral("immagine"), &errore) ==
             EsitoImmagine::Memorizzata;
    int posizione = 0;
    for (int k = 1; ok && k <= MaxStratiArchivio; ++k) {
        const Strato& s = t.Strati[k];
        if (!InUso(s.DatiMateriale.in_uso))
            continue;
        ValoriRiga strato = {{ChiaveStrutture, chiave}, {QStringLiteral("Posizione"), ++posizione}};
        for (const CampoStratoArchivio& c : MappaStratiArchivio())
            strato.emplace_back(c.colonna, c.leggi(s));
        strato.emplace_back(QStringLiteral("resistenza_termica"), ResistenzaTermicaStrato(s));
        qint64 chiaveStrato = 0;
        ok = InserisciRiga(db, TabellaStrati, QStringLiteral("ID_strato"), strato, &chiaveStrato, &errore);
    }
    if (!Concludi(tr, ok, errore, QStringLiteral("La struttura edilizia non è stata inserita in archivio.")))
        return false;
    emit AvvisiDegliArchivi().righeAggiunte(TabellaStrutture);
    MostraMessaggioStato(QStringLiteral("Struttura edilizia inserita in archivio"));
    return true;
}

EsitoCatalogo PrelevaPonteTermicoArchivio(int16_t slot, int32_t id)
{
    if (!SlotValido(slot, MaxPontiTipo))
        return {};
    if (id == 0) {
        MessaggioAttenzione(QStringLiteral(
            "La finestra 'Archivio ponti termici' è chiusa o in essa non è stato selezionato alcun ponte termico."
            "\r\n\r\nAprire l'archivio ponti termici dal menu archivi, selezionare un ponte termico e ripetere "
            "l'operazione."));
        return {};
    }
    Progetto& p = ProgettoCorrente();
    if (!ConfermaSostituzione(InUso(p.PontiTermiciTipo[slot].in_uso),
                    QStringLiteral("Sostituire il ponte termico di progetto con quello selezionato nell'archivio "
                                   "ponti termici?")))
        return {};
    QSqlDatabase db = ConnessioneArchivio();
    QString errore;
    const auto righe = Righe(
        db, QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(Nome(db, TabellaPonti), Nome(db, ChiavePonti)), id,
        &errore);
    if (!righe) {
        MessaggioErroreArchivio(QStringLiteral("Lettura del ponte termico non riuscita."), errore);
        return {};
    }
    if (righe->empty())
        return {};
    const QSqlRecord& r = righe->front();
    PonteTermicoTipo t = PonteTermicoTipoVuoto();
    t.in_uso = QStringLiteral("S");
    if (const QVariant d = Colonna(r, QStringLiteral("Descrizione")); d.isValid())
        t.descrizione = d.toString().trimmed();
    if (const QVariant d = Colonna(r, QStringLiteral("tipologia")); d.isValid())
        t.tipologia = d.toString().trimmed();
    t.trasm_lin = Colonna(r, QStringLiteral("trasm_lin")).toFloat();
    p.PontiTermiciTipo[slot] = t;
    p.ImmaginiPontiTipo[slot] = ImmagineColonna(r, QStringLiteral("immagine"));
    SegnaProgettoModificato();
    return {true, t.descrizione.trimmed(), Trasmittanza(t.trasm_lin)};
}

EsitoCatalogo RicercaPonte(int16_t slot)
{
    const int32_t chiave = CercaPerDescrizione(QStringLiteral("Ricerca ponte termico"),
                                               QStringLiteral("Descrizione del ponte termico da ricercare"), 16,
                                               QStringLiteral("Ponti termici"), TabellaPonti, ChiavePonti,
                                               QStringLiteral("Nessun ponte termico"));
    if (chiave <= 0)
        return {};
    SegnaProgettoModificato();
    return PrelevaPonteTermicoArchivio(slot, chiave);
}

bool InserisciPonteTermicoArchivio(int16_t slot)
{
    if (!SlotValido(slot, MaxPontiTipo))
        return false;
    if (!ConfermaInserimento(QStringLiteral(
            "Inserire in archivio un nuovo record contenente il ponte termico di progetto selezionato?")))
        return false;
    const Progetto& p = ProgettoCorrente();
    const PonteTermicoTipo& t = p.PontiTermiciTipo[slot];
    const ValoriRiga v = {{QStringLiteral("tipologia"), t.tipologia},
                          {QStringLiteral("Descrizione"), t.descrizione},
                          {QStringLiteral("trasm_lin"), double(t.trasm_lin)}};
    QSqlDatabase db = ConnessioneArchivio();
    TransazioneArchivio tr(db);
    QString errore = tr.Errore();
    qint64 chiave = 0;
    bool ok = tr.Iniziata() && InserisciRiga(db, TabellaPonti, ChiavePonti, v, &chiave, &errore);
    const QImage immagine = CaricaImmagineDaCampo(p.ImmaginiPontiTipo[slot]);
    if (ok && !immagine.isNull())
        ok = SalvaImmagineInCampo(db, &immagine, TabellaPonti, chiave, QStringLiteral("immagine"), &errore) ==
             EsitoImmagine::Memorizzata;
    if (!Concludi(tr, ok, errore, QStringLiteral("Il ponte termico non è stato inserito in archivio.")))
        return false;
    emit AvvisiDegliArchivi().righeAggiunte(TabellaPonti);
    MostraMessaggioStato(QStringLiteral("Ponte termico inserito in archivio"));
    return true;
}

} // namespace caldavia

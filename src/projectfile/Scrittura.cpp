#include "projectfile/Scrittura.h"

#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/ComandiFile.h"
#include "core/DocumentoProgetto.h"
#include "core/Immagini.h"
#include "core/Impostazioni.h"
#include "core/Notifiche.h"
#include "core/Progetto.h"
#include "core/ProgettoModello.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "platform/FileIntero.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"
#include "platform/Versione.h"
#include "platform/XmlScrittura.h"
#include "projectfile/LetturaProgetto.h"
#include "projectfile/ScritturaDisegno.h"
#include "projectfile/ScritturaOpzioni.h"
#include "projectfile/ScritturaRisultati.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <cmath>
#include <cstdio>

namespace caldavia {

namespace {

const QString MascheraGeometria = QStringLiteral("########################0");

// ---- value forms ---------------------------------------------------------

// Plain text: the stored text without the blanks (U+0020) at its two ends.
QString testoPulito(const QString& testo)
{
    qsizetype inizio = 0, fine = testo.size();
    while (inizio < fine && testo[inizio] == QLatin1Char(' '))
        ++inizio;
    while (fine > inizio && testo[fine - 1] == QLatin1Char(' '))
        --fine;
    return inizio == 0 && fine == testo.size() ? testo : testo.mid(inizio, fine - inizio);
}

// Dates and times in one form on every machine: day/month/year, 24-hour time.
QString dataBreve(const QDate& data) { return data.toString(QStringLiteral("dd/MM/yyyy")); }
QString oraBreve(const QTime& ora) { return ora.toString(QStringLiteral("HH:mm")); }
QString oraLunga(const QTime& ora) { return ora.toString(QStringLiteral("HH:mm:ss")); }

// ---- link translation ----------------------------------------------------

// The number each slot in use receives in the file (1, 2, 3 ... in slot
// order); 0 for a free slot.
template <class T, std::size_t N> std::array<int16_t, N> numerazione(const std::array<T, N>& lista)
{
    std::array<int16_t, N> numeri{};
    int16_t n = 0;
    for (std::size_t i = 1; i < N; ++i)
        if (InUso(lista[i].in_uso))
            numeri[i] = ++n;
    return numeri;
}

template <std::size_t N> int16_t numeroDi(const std::array<int16_t, N>& numeri, int slot)
{
    return slot >= 1 && std::size_t(slot) < N ? numeri[std::size_t(slot)] : 0;
}

struct Numerazioni {
    std::array<int16_t, MaxZone + 1> zone, zoneTc, zoneNr;
    std::array<int16_t, MaxLocali + 1> locali, localiTc, localiNr;
    std::array<int16_t, MaxStrutture + 1> strutture;
    std::array<int16_t, MaxStruttureTipo + 1> tipiStruttura;
    std::array<int16_t, MaxPontiTipo + 1> tipiPonte;

    explicit Numerazioni(const ModelloProgetto& m)
        : zone(numerazione(m.ZoneTermiche)), zoneTc(numerazione(m.ZoneATemperaturaCostante)),
          zoneNr(numerazione(m.ZoneNonRiscaldate)), locali(numerazione(m.Locali)),
          localiTc(numerazione(m.Locali_tcost)), localiNr(numerazione(m.Locali_nr)),
          strutture(numerazione(m.StruttureDisperdenti)), tipiStruttura(numerazione(m.StruttureEdilizieTipo)),
          tipiPonte(numerazione(m.PontiTermiciTipo))
    {
    }

    // A space code: n heated, 1000 + n constant temperature, 2000 + n
    // unheated; a code that names a free slot keeps only its kind (0, 1000,
    // 2000); any other code is written as it is.
    template <std::size_t N>
    static int16_t codice(int16_t c, const std::array<int16_t, N>& base, const std::array<int16_t, N>& tc,
                          const std::array<int16_t, N>& nr)
    {
        if (c >= 1 && c < CodiceTemperaturaCostante)
            return numeroDi(base, c);
        if (c > CodiceTemperaturaCostante && c < CodiceNonRiscaldato)
            return int16_t(CodiceTemperaturaCostante + numeroDi(tc, c - CodiceTemperaturaCostante));
        if (c > CodiceNonRiscaldato && c < AdiacenzaTerreno)
            return int16_t(CodiceNonRiscaldato + numeroDi(nr, c - CodiceNonRiscaldato));
        return c;
    }
    int16_t codiceZona(int16_t c) const { return codice(c, zone, zoneTc, zoneNr); }
    int16_t codiceLocale(int16_t c) const { return codice(c, locali, localiTc, localiNr); }

    // The adjacency names a room or a zone of the same kind: the room when
    // that room slot is in use, else the zone; 1 (outside), 3000 and 4000
    // stay.
    int16_t adiacenza(int16_t c) const
    {
        const auto scegli = [](int16_t base, int slot, const auto& locali, const auto& zone) {
            int16_t n = numeroDi(locali, slot);
            if (n == 0)
                n = numeroDi(zone, slot);
            return int16_t(base + n);
        };
        if (c > CodiceTemperaturaCostante && c < CodiceNonRiscaldato)
            return scegli(CodiceTemperaturaCostante, c - CodiceTemperaturaCostante, localiTc, zoneTc);
        if (c > CodiceNonRiscaldato && c < AdiacenzaTerreno)
            return scegli(CodiceNonRiscaldato, c - CodiceNonRiscaldato, localiNr, zoneNr);
        return c;
    }
};

// ---- the document ------------------------------------------------------

class Documento {
public:
    Documento(Progetto& progetto, const OpzioniDocumento& o)
        : p(progetto), o_(o), x_(stimaDimensione(progetto)), num_(progetto)
    {
    }

    QByteArray Costruisci()
    {
        const QString parola = o_.quirela ? QStringLiteral("Quirela") : QStringLiteral("Falvena10");
        x_.Commento(QStringLiteral("XML File generated by ") + parola + QStringLiteral(" Professional ")
                    + versione() + QStringLiteral(" on ") + dataBreve(o_.adesso.date())
                    + QLatin1Char(' ') + oraBreve(o_.adesso.time()));
        x_.FineRiga();
        const QByteArray radice = QByteArrayLiteral("Progetto") + parola.toLatin1();
        x_.Apri(radice);
        Intestazione(parola);
        DatiGeneraliProgetto();
        T("TestNom", p.TestNom);
        I("TipoCaldaia", p.TipoCaldaia);
        AcquaCalda();
        LocaliProgetto();
        Rinnovabili();
        Caldaia();
        if (o_.conGrafici)
            Grafici();
        Climatici();
        ZoneTermicheProgetto();
        ZoneSecondarie();
        TipiStruttura();
        TipiPonte();
        Strutture();
        Ponti();
        Rete();
        SalvaXMLOpzioni(x_);
        SalvaXMLSezioniRisultati(p, o_.avvisi, x_);
        ScriviSezioneDisegno(x_, p, o_.xmlSemplice);
        x_.Chiudi();
        x_.FineRiga();
        return x_.Prendi();
    }

private:
    // Room for the text of a full project without reallocating.
    static qsizetype stimaDimensione(const ModelloProgetto& p)
    {
        auto contati = [](const auto& lista) {
            qsizetype n = 0;
            for (const auto& r : lista)
                n += InUso(r.in_uso);
            return n;
        };
        return 64 * 1024 + contati(p.ZoneTermiche) * 2500 + contati(p.Locali) * 1100
            + (contati(p.Locali_tcost) + contati(p.Locali_nr)) * 250 + contati(p.StruttureDisperdenti) * 1900
            + contati(p.PontiTermiciDisperdenti) * 200 + contati(p.StruttureEdilizieTipo) * 9000
            + contati(p.PontiTermiciTipo) * 200 + contati(p.elementi_rete) * 1200;
    }

    QString versione() const { return TestoVersioneProgramma(); }

    // Element writers by value form.
    void T(QByteArrayView nome, float v) { x_.ElementoAscii(nome, TestoFloatBreve(v).toLatin1()); }
    void I(QByteArrayView nome, int v)
    {
        char buf[16];
        const int n = std::snprintf(buf, sizeof buf, "%d", v);
        x_.ElementoAscii(nome, QByteArrayView(buf, n));
    }
    void S(QByteArrayView nome, const QString& testo) { x_.Elemento(nome, testoPulito(testo)); }
    void M(QByteArrayView nome, double v, const QString& maschera)
    {
        x_.ElementoAscii(nome, FormatNumero(v, maschera).toLatin1());
    }
    void Segno(QByteArrayView nome, int v)
    {
        x_.Elemento(nome, (v < 0 ? QString() : QStringLiteral(" ")) + QString::number(v));
    }
    void Flag(QByteArrayView nome, bool v)
    {
        x_.ElementoAscii(nome, v ? QByteArrayView("True") : QByteArrayView("False"));
    }
    // A picture; a missing one is one zero byte. Not in the plain XML file.
    void Immagine(QByteArrayView nome, const QByteArray& byte)
    {
        if (!o_.xmlSemplice)
            x_.ElementoBase64(nome, byte.isEmpty() ? QByteArray(1, '\0') : byte);
    }
    void Numero(int n) { I("Numero", n); }

    void Intestazione(const QString& parola)
    {
        const ServiziFinestre& editor = Finestre();
        const ServiziFinestre& agganci = Finestre();
        const GeometriaFinestra g = editor.GeometriaEditor ? editor.GeometriaEditor() : GeometriaFinestra{};
        const double larghezzaAlbero = agganci.LarghezzaAlbero ? agganci.LarghezzaAlbero() : 0.0;
        const QDateTime creazione = p.DataCreazioneProgetto.isValid() ? p.DataCreazioneProgetto : o_.adesso;
        // Working time before this period plus the time since it began, as a
        // time of day (whole seconds; it wraps at 24 hours).
        const QDateTime inizio = p.InizioLavoro.isValid() ? p.InizioLavoro : o_.adesso;
        const double giorni = p.TempoImpiegato + double(inizio.msecsTo(o_.adesso)) / 86400000.0;
        const double frazione = giorni - std::floor(giorni);
        const QTime impiegato = QTime(0, 0).addSecs(int(std::lround(frazione * 86400.0)) % 86400);
        QString nodo = testoPulito(agganci.NodoCorrente ? agganci.NodoCorrente() : QString());
        if (nodo.isEmpty())
            nodo = QStringLiteral("Dati Generali");

        S("Programma", QStringLiteral("Falvena10 Professional"));
        M("VersioneMajor", VersioneMaggiore, QStringLiteral("####0"));
        M("VersioneMinor", VersioneMinore, QStringLiteral("00"));
        M("VersioneRevision", RevisioneVersione, QStringLiteral("0000"));
        S("IdentificativoXML", QStringLiteral("ORVESTA-") + parola);
        S("DataCreazioneProgetto", dataBreve(creazione.date()));
        S("OraCreazioneProgetto", oraLunga(creazione.time()));
        S("DataUltimaModifica", dataBreve(o_.adesso.date()));
        S("OraUltimaModifica", oraLunga(o_.adesso.time()));
        S("TempoImpiegato", oraLunga(impiegato));
        S("OSName", QSysInfo::prettyProductName());
        // The folder of the system's shared libraries stands for the system folder.
        S("WinSysDir", QStringLiteral("/usr/lib"));
        S("AppPath", QDir::toNativeSeparators(CartellaProgramma()));
        M("FormTop", g.top, MascheraGeometria);
        M("FormLeft", g.left, MascheraGeometria);
        M("FormHeight", g.height, MascheraGeometria);
        M("FormWidth", g.width, MascheraGeometria);
        M("FormTreeViewWidth", larghezzaAlbero, MascheraGeometria);
        S("FormTreeViewNode", nodo);
        M("FormWindowState", editor.StatoEditor ? editor.StatoEditor() : 0, MascheraGeometria);
    }

    void DatiGeneraliProgetto()
    {
        const TipoDatiGenerali& d = p.DatiGenerali;
        S("progetto", d.progetto);
        S("committente", d.committente);
        S("committente_indirizzo", d.committente_indirizzo);
        S("committente_telefono", d.committente_telefono);
        S("committente_email", d.committente_email);
        S("progettista", d.progettista);
        M("codice_località", d.codice_localita, MascheraGeometria);
        S("edificio", d.edificio);
        S("descrizione_generatore", d.descrizione_generatore);
        S("marca_generatore", d.marca_generatore);
        S("modello_generatore", d.modello_generatore);
        S("combustibile", d.combustibile);
        I("TipoCombustibile", d.TipoCombustibile);
        I("acqua_calda", d.acqua_calda);
        I("rinnovabili_solare_termico", d.rinnovabili_solare_termico);
        I("rinnovabili_fotovoltaico", d.rinnovabili_fotovoltaico);
        S("ubicazione", d.ubicazione);
        S("direttore", d.direttore);
        T("volume", d.volume);
        T("superficie", d.superficie);
        S("categoria", d.categoria);
        Segno("ambito", d.ambito);
        Segno("metodo_pt", d.metodo_pt);
        I("numero_piani", d.numero_piani);
        I("tipo_tubi", d.tipo_tubi);
        I("tipo_tubi_inst", d.tipo_tubi_inst);
        T("D1", d.D1);
        T("spes_isol", d.spes_isol);
        T("p", d.p);
        T("E", d.E);
        T("L", d.L);
        T("lambda_isol", d.lambda_isol);
        T("deltatetafa", d.deltatetafa);
        T("deltateta", d.deltateta);
        S("tipog", d.tipog);
        S("nuovo", d.nuovo);
        S("fluido", d.fluido);
        S("tipo_pompa", d.tipo_pompa);
        T("potenza_utile", d.potenza_utile);
        T("potenza_ausiliari", d.potenza_ausiliari);
        T("potenza_focolare", d.potenza_focolare);
        T("etatu", d.etatu);
        T("area_pavi", d.area_pavi);
        T("resa", d.resa);
        T("PCI", d.PCI);
        T("PCS", d.PCS);
        T("etatu_depliant", d.etatu_depliant);
        T("rend_generazione", d.rend_generazione);
        I("tipo_calcolo_etatu", d.tipo_calcolo_etatu);
        I("tipo_calcolo_etad", d.tipo_calcolo_etad);
        I("tipo_calcolo_rendimento_generazione", d.tipo_calcolo_rendimento_generazione);
        I("tipo_bruciatore", d.tipo_bruciatore);
        I("ubicazione_generatore", d.ubicazione_generatore);
        T("potenza_aux_ele_pieno_carico", d.potenza_aux_ele_pieno_carico);
        T("potenza_aux_ele_carico_intermedio", d.potenza_aux_ele_carico_intermedio);
        T("potenza_aux_ele_carico_nullo", d.potenza_aux_ele_carico_nullo);
        T("theta_Pint", p.theta_Pint);
        I("categorizzazione", d.categorizzazione);
        I("tipo_pareti", d.tipo_pareti);
        I("tipo_mantello", d.tipo_mantello);
        I("tipo_scarico", d.tipo_scarico);
        I("tipo_circolazione", d.tipo_circolazione);
        T("tempo_attivazione", d.tempo_attivazione);
        T("potenza_elettrica_distribuzione", d.potenza_elettrica_distribuzione);
        I("tipo_pompa_elettrica_distribuzione", d.tipo_pompa_elettrica_distribuzione);
        I("ubicazione_serbatoio_accumulo", d.ubicazione_serbatoio_accumulo);
        T("tempo_attesa_bruciatore", d.tempo_attesa_bruciatore);
        I("sicilia_ripartizione", d.sicilia_ripartizione);
        S("sicilia_descrizione", d.sicilia_descrizione);
        T("sicilia_area_pavi", d.sicilia_area_pavi);
        T("sicilia_volume", d.sicilia_volume);
        I("sicilia_millesimi_risc", d.sicilia_millesimi_risc);
        I("sicilia_millesimi_acs", d.sicilia_millesimi_acs);
        S("immobile_indirizzo", d.immobile_indirizzo);
        S("immobile_civico", d.immobile_civico);
        S("immobile_interno", d.immobile_interno);
        S("immobile_codice_catastale", d.immobile_codice_catastale);
        S("immobile_comune_catasto", d.immobile_comune_catasto);
        S("immobile_foglio", d.immobile_foglio);
        S("immobile_particella", d.immobile_particella);
        S("immobile_sub", d.immobile_sub);
        I("modo_intermittente", d.modo_intermittente);
        I("massa_effettiva", d.massa_effettiva);
        I("regione_certificazione", d.regione_certificazione);
        I("inattivita_notturna", d.inattivita_notturna);
        I("periodo_ripresa", d.periodo_ripresa);
        I("calo_temperatura", d.calo_temperatura);
        T("fattore_ripresa", d.fattore_ripresa);
        I("numero_tubazioni", d.numero_tubazioni);
        T("etad_11300_2", d.etad_11300_2);
        T("prestazione_energetica_raggiungibile", d.prestazione_energetica_raggiungibile);
        I("rend_generazione_tipo_generatore", d.rend_generazione_tipo_generatore);
        I("rend_generazione_F1", d.rend_generazione_F1);
        I("rend_generazione_F2", d.rend_generazione_F2);
        I("rend_generazione_F3", d.rend_generazione_F3);
        I("rend_generazione_F4", d.rend_generazione_F4);
        I("rend_generazione_F5", d.rend_generazione_F5);
        I("rend_generazione_F6", d.rend_generazione_F6);
        I("rend_generazione_F7", d.rend_generazione_F7);
        I("rend_distr_11300_2_prosp_21_1", d.rend_distr_11300_2_prosp_21_1);
        I("rend_distr_11300_2_prosp_21_2", d.rend_distr_11300_2_prosp_21_2);
        I("rend_distr_11300_2_prosp_21_3", d.rend_distr_11300_2_prosp_21_3);
        I("rend_distr_11300_2_prosp_21_4", d.rend_distr_11300_2_prosp_21_4);
        I("categoria2", d.categoria2);
    }

    void AcquaCalda()
    {
        T("Progetto_TempRete", p.Progetto_TempRete);
        T("Progetto_TempErog", p.Progetto_TempErog);
        T("Progetto_Portata", p.Progetto_Portata);
        T("Progetto_Giornaliero", p.Progetto_Giornaliero);
        T("Volume_acqua_calda", p.Volume_acqua_calda);
        T("Volume_acqua_calda_giorni_anno", p.Volume_acqua_calda_giorni_anno);
        T("Percentuale_acs_rinnovabile", p.Percentuale_acs_rinnovabile);
        I("Volume_acqua_calda_tipo_edificio", p.Volume_acqua_calda_tipo_edificio);
        T("Volume_acqua_calda_sup_lorda", p.Volume_acqua_calda_sup_lorda);
        I("Volume_acqua_calda_bagni", p.Volume_acqua_calda_bagni);
        I("Volume_acqua_calda_tipo_edificio_diverso", p.Volume_acqua_calda_tipo_edificio_diverso);
        T("Volume_acqua_calda_presenze", p.Volume_acqua_calda_presenze);
        T("litriOra_numero_allogi", p.litriOra_numero_allogi);
        T("litriOra_numero_vani", p.litriOra_numero_vani);
        T("litriOra_quantità", p.litriOra_quantita);
        T("litriOra_numero_persone", p.litriOra_numero_persone);
        T("litriOra_consumo_massimo_orario", p.litriOra_consumo_massimo_orario);
        I("litriOra_tipologia_prevalente", p.litriOra_tipologia_prevalente);
        T("litriOra_Tf", p.litriOra_Tf);
        I("litriOra_tenore_vita", p.litriOra_tenore_vita);
        T("litriOra_Tm", p.litriOra_Tm);
        T("litriOra_Tc", p.litriOra_Tc);
        T("litriOra_dp", p.litriOra_dp);
        T("litriOra_Pr", p.litriOra_Pr);
        I("acqua_calda_tipo_sistema", p.acqua_calda_tipo_sistema);
        I("acqua_calda_tipo_apparecchio", p.acqua_calda_tipo_apparecchio);
        I("acqua_calda_accumulo", p.acqua_calda_accumulo);
        T("acqua_calda_accumulo_S", p.acqua_calda_accumulo_S);
        T("acqua_calda_accumulo_d", p.acqua_calda_accumulo_d);
        T("acqua_calda_accumulo_lambda", p.acqua_calda_accumulo_lambda);
        T("acqua_calda_accumulo_theta_s", p.acqua_calda_accumulo_theta_s);
        T("acqua_calda_accumulo_theta_a", p.acqua_calda_accumulo_theta_a);
    }

    void LocaliProgetto()
    {
        x_.Apri("Locali");
        int n = 0;
        for (int i = 1; i <= MaxLocali; ++i) {
            const Locale& l = p.Locali[size_t(i)];
            if (!InUso(l.in_uso))
                continue;
            x_.Apri("Locale");
            Numero(++n);
            I("tipo", l.tipo);
            T("volume", l.volume);
            T("ricambi_aria", l.ricambi_aria);
            T("ricambi_aria_loc", l.ricambi_aria_loc);
            T("nf", l.nf);
            T("no", l.no);
            T("nx", l.nx);
            I("vent_nat_c1", l.vent_nat_c1);
            I("vent_nat_c3", l.vent_nat_c3);
            I("vent_nat_c4", l.vent_nat_c4);
            I("vent_nat_c5", l.vent_nat_c5);
            I("vent_nat_c6", l.vent_nat_c6);
            T("tac", l.tac);
            T("etav", l.etav);
            I("tipo_ventilazione", l.tipo_ventilazione);
            T("temperatura_interna", l.temperatura_interna);
            I("zona", numeroDi(num_.zone, l.zona));
            S("descrizione", l.descrizione);
            T("potenza_elemento", l.potenza_elemento);
            T("incremento", l.incremento);
            I("numero_locali_identici", l.numero_locali_identici);
            T("area_pavimento", l.area_pavimento);
            if (l.tipo == 0) {
                const ElementoDiRadiatore& r = l.ElementoDiRadiatore;
                x_.Apri("ElementoDiRadiatore");
                S("descrizione", r.descrizione);
                T("potenza_nominale", r.potenza_nominale);
                T("espn", r.espn);
                T("deltat", r.deltat);
                T("contenuto_acqua", r.contenuto_acqua);
                T("rendimento_emissione", r.rendimento_emissione);
                x_.Chiudi();
            }
            x_.Chiudi();
        }
        n = 0;
        for (int i = 1; i <= MaxLocali; ++i) {
            const Locale_tcost& l = p.Locali_tcost[size_t(i)];
            if (!InUso(l.in_uso))
                continue;
            x_.Apri("Locale_tcost");
            Numero(++n);
            T("volume", l.volume);
            T("temperatura_interna", l.temperatura_interna);
            S("note", l.note);
            I("numeroEnt", l.numeroEnt);
            I("zona", numeroDi(num_.zoneTc, l.zona));
            x_.Chiudi();
        }
        n = 0;
        for (int i = 1; i <= MaxLocali; ++i) {
            const Locale_nr& l = p.Locali_nr[size_t(i)];
            if (!InUso(l.in_uso))
                continue;
            x_.Apri("Locale_nr");
            Numero(++n);
            T("volume", l.volume);
            T("temperatura_interna", l.temperatura_interna);
            S("note", l.note);
            T("bu", l.bu);
            I("tipo_calcolo", l.tipo_calcolo);
            I("numeroEnt", l.numeroEnt);
            I("zona", numeroDi(num_.zoneNr, l.zona));
            x_.Chiudi();
        }
        x_.Chiudi();
    }

    void Rinnovabili()
    {
        const TipoDatiGenerali& d = p.DatiGenerali;
        I("rinnovabili_tipo_superficie", d.rinnovabili_tipo_superficie);
        T("rinnovabili_azimut", d.rinnovabili_azimut);
        T("rinnovabili_inclinazione", d.rinnovabili_inclinazione);
        I("rinnovabili_fv_tipo_superficie", d.rinnovabili_fv_tipo_superficie);
        I("rinnovabili_st_tipo_superficie", d.rinnovabili_st_tipo_superficie);
        T("rinnovabili_fv_azimut", d.rinnovabili_fv_azimut);
        T("rinnovabili_fv_inclinazione", d.rinnovabili_fv_inclinazione);
        T("rinnovabili_fv_Kpv", d.rinnovabili_fv_Kpv);
        I("rinnovabili_fv_Kpv_scelta", d.rinnovabili_fv_Kpv_scelta);
        I("rinnovabili_fv_tipo_ventilazione", d.rinnovabili_fv_tipo_ventilazione);
        T("rinnovabili_fv_sup_tot", d.rinnovabili_fv_sup_tot);
        T("rinnovabili_st_sup_tot", d.rinnovabili_st_sup_tot);
        T("rinnovabili_st_V_nom", d.rinnovabili_st_V_nom);
        T("rinnovabili_st_f_aux", d.rinnovabili_st_f_aux);
        T("rinnovabili_st_temp_accumulo", d.rinnovabili_st_temp_accumulo);
        T("rinnovabili_st_temp_accumulo_locali", d.rinnovabili_st_temp_accumulo_locali);
        T("rinnovabili_st_coeff_accumulo", d.rinnovabili_st_coeff_accumulo);
        I("rinnovabili_st_tipo_collettore", d.rinnovabili_st_tipo_collettore);
        I("rinnovabili_st_tipo_sistema", d.rinnovabili_st_tipo_sistema);
        T("rinnovabili_st_inclinazione", d.rinnovabili_st_inclinazione);
        T("rinnovabili_st_azimut", d.rinnovabili_st_azimut);
    }

    void Caldaia()
    {
        T("RendUtile100", p.RendUtile100);
        T("RendUtile30", p.RendUtile30);
        T("RendComb", p.RendComb);
        T("Condensazione_c_max", p.Condensazione_c_max);
        T("Condensazione_c30", p.Condensazione_c30);
        T("Condensazione_c50", p.Condensazione_c50);
        T("Condensazione_temp_ritorno", p.Condensazione_temp_ritorno);
        T("COP", p.DatiGenerali.COP);
        Immagine("immagineGeneratore", p.immagineGeneratore);
        Immagine("immagine", p.DatiGenerali.immagine);
    }

    // The chart pictures as BMP files. This edition's form leaves the
    // section out of a plain XML file; the companion edition's keeps it and
    // adds the results window's pictures (none under plain XML).
    void Grafici()
    {
        const auto& diagrammi = o_.grafici.diagrammi;
        if (o_.xmlSemplice && !diagrammi)
            return;
        Immagini("Grafici", o_.grafici.grafici);
        if (diagrammi)
            Immagini("Diagrammi", *diagrammi);
    }
    void Immagini(QByteArrayView sezione, const std::vector<std::pair<QString, QImage>>& immagini)
    {
        x_.Apri(sezione);
        for (const auto& [nome, immagine] : immagini)
            x_.ElementoBase64(nome.toUtf8(), immagine.isNull() ? QByteArray(1, '\0') : BytesDaImmagine(immagine));
        x_.Chiudi();
    }

    void Climatici()
    {
        const DatiClimatici& c = p.DatiGenerali.DatiClimatici;
        x_.Apri("DatiClimatici");
        S("comune", c.comune);
        S("provincia", c.provincia);
        S("regione", c.regione);
        S("CodiceCatasto", c.CodiceCatasto);
        T("altezza_slm", c.altezza_slm);
        T("gradi_giorno", c.gradi_giorno);
        T("periodo_riscaldamento", c.periodo_riscaldamento);
        T("latitudine", c.latitudine);
        T("longitudine", c.longitudine);
        S("zona_climatica", c.zona_climatica);
        T("velocità_del_vento", c.velocita_del_vento);
        S("direzione_del_vento", c.direzione_del_vento);
        S("zona_ventosa", c.zona_ventosa);
        T("ampiezza_max_estiva", c.ampiezza_max_estiva);
        T("temperatura_max_estiva", c.temperatura_max_estiva);
        T("temprif", c.temprif);
        S("Istat", c.Istat);
        Immagine("immagine", c.immagine);
        Immagine("immagineRegione", c.immagineRegione);
        Immagine("immagineProvincia", c.immagineProvincia);
        char nome[16];
        x_.Apri("temperature_esterne");
        for (int m = 1; m <= 12; ++m) {
            std::snprintf(nome, sizeof nome, "Mese%02d", m);
            T(nome, c.temperature_esterne[size_t(m)]);
        }
        x_.Chiudi();
        x_.Apri("pressioni");
        for (int m = 1; m <= 12; ++m) {
            std::snprintf(nome, sizeof nome, "Mese%02d", m);
            T(nome, c.pressioni[size_t(m)]);
        }
        x_.Chiudi();
        x_.Apri("irraggiamenti");
        for (int s = 1; s <= 7; ++s)
            for (int m = 1; m <= 12; ++m) {
                std::snprintf(nome, sizeof nome, "Tipo%02dMese%02d", s, m);
                T(nome, c.irraggiamenti[size_t(m)][size_t(s)]);
            }
        x_.Chiudi();
        x_.Apri("irradianza_estiva");
        for (int s = 1; s <= 10; ++s)
            for (int h = 1; h <= 15; ++h) {
                std::snprintf(nome, sizeof nome, "Tipo%02dOra%02d", s, h + 5);
                T(nome, c.irradianza_estiva[size_t(h)][size_t(s)]);
            }
        x_.Chiudi();
        x_.Chiudi();
    }

    void ZoneTermicheProgetto()
    {
        x_.Apri("ZoneTermiche");
        int n = 0;
        for (int i = 1; i <= MaxZone; ++i) {
            const ZonaTermica& z = p.ZoneTermiche[size_t(i)];
            if (!InUso(z.in_uso))
                continue;
            const RegolazioneZona& r = p.RegolazioniZone[size_t(i)];
            x_.Apri("ZonaTermica");
            Numero(++n);
            T("temperatura_interna", z.temperatura_interna);
            T("volume", z.volume);
            T("numero_ricambi_aria", z.numero_ricambi_aria);
            T("superficie", z.superficie);
            I("numeroEnt", z.numeroEnt);
            I("tipo_erogazione", z.tipo_erogazione);
            I("tipo_terminale_erogazione", z.tipo_terminale_erogazione);
            I("tipo_parete", z.tipo_parete);
            I("temp_mandata_min_65", z.temp_mandata_min_65);
            I("tipo_altezza_interna", z.tipo_altezza_interna);
            T("rendimento_emissione", z.rendimento_emissione);
            I("tipo_rendimento_emissione", z.tipo_rendimento_emissione);
            T("volume_lordo", z.volume_lordo);
            T("capacità_termica", z.capacita_termica);
            T("nf", z.nf);
            T("numero_ricambi_aria", z.numero_ricambi_aria);
            T("superfice_utile", z.superfice_utile);
            T("no", z.no);
            T("tac", z.tac);
            T("etav", z.etav);
            T("nx", z.nx);
            I("tipo_ventilazione", z.tipo_ventilazione);
            S("tipof", z.tipof);
            T("nag", z.nag);
            T("ndg", z.ndg);
            T("tla", z.tla);
            T("etae", z.etae);
            T("etac", z.etac);
            I("tipo_capacita_termica", z.tipo_capacita_termica);
            I("tipo_intonaco", z.tipo_intonaco);
            I("tipo_pareti_esterne", z.tipo_pareti_esterne);
            I("tipo_pavimentazione", z.tipo_pavimentazione);
            I("tipo_isolamento", z.tipo_isolamento);
            I("tipo_terminale", z.tipo_terminale);
            T("temp_mandata", z.temp_mandata);
            T("temp_ritorno", z.temp_ritorno);
            T("esponente_curva_caratteristica", z.esponente_curva_caratteristica);
            T("potenza_termica_progetto_terminali", z.potenza_termica_progetto_terminali);
            T("temperatura_set_point", z.temperatura_set_point);
            I("MassaTermicaIntonaco", r.MassaTermicaIntonaco);
            I("CapacitaTermica", r.CapacitaTermica);
            I("MassaTermicaIsolamento", r.MassaTermicaIsolamento);
            I("MassaTermicaPareti", r.MassaTermicaPareti);
            I("MassaTermicaPavimentazione", r.MassaTermicaPavimentazione);
            I("Emissione", r.Emissione);
            I("RegolazioneSistema", r.RegolazioneSistema);
            I("RegolazioneTipo11300", r.RegolazioneTipo11300);
            I("RegolazioneCaratteristiche11300", r.RegolazioneCaratteristiche11300);
            I("RegolazioneTipoTerminale11300", r.RegolazioneTipoTerminale11300);
            I("RegolazioneTipologia", r.RegolazioneTipologia);
            I("RegolazioneOttimizzatore", r.RegolazioneOttimizzatore);
            I("VentilazioneTipoEdificio", r.VentilazioneTipoEdificio);
            I("VentilazioneFacciate", r.VentilazioneFacciate);
            I("VentilazionePermeabilità", r.VentilazionePermeabilita);
            I("VentilazioneClasse", r.VentilazioneClasse);
            S("Note", z.Note);
            x_.Chiudi();
        }
        x_.Chiudi();
    }

    void ZoneSecondarie()
    {
        x_.Apri("ZoneATemperaturaCostante");
        int n = 0;
        for (int i = 1; i <= MaxZone; ++i) {
            const ZonaATemperaturaCostante& z = p.ZoneATemperaturaCostante[size_t(i)];
            if (!InUso(z.in_uso))
                continue;
            x_.Apri("ZonaATemperaturaCostante");
            Numero(++n);
            T("temperatura_interna", z.temperatura_interna);
            T("volume", z.volume);
            T("numero_ricambi_aria", z.numero_ricambi_aria);
            T("numero_ricambi_aria_zt", z.numero_ricambi_aria_zt);
            I("zona_termica", numeroDi(num_.zone, z.zona_termica));
            I("numeroEnt", z.numeroEnt);
            S("Note", z.Note);
            x_.Chiudi();
        }
        x_.Chiudi();
        x_.Apri("ZoneNonRiscaldate");
        n = 0;
        for (int i = 1; i <= MaxZone; ++i) {
            const ZonaNonRiscaldata& z = p.ZoneNonRiscaldate[size_t(i)];
            if (!InUso(z.in_uso))
                continue;
            x_.Apri("ZonaNonRiscaldata");
            Numero(++n);
            T("volume", z.volume);
            T("numero_ricambi_aria", z.numero_ricambi_aria);
            T("numero_ricambi_aria_zt", z.numero_ricambi_aria_zt);
            I("zona_termica", numeroDi(num_.zone, z.zona_termica));
            I("numeroEnt", z.numeroEnt);
            S("Note", z.Note);
            I("tipo_calcolo", z.tipo_calcolo);
            T("Btrx", z.Btrx);
            x_.Chiudi();
        }
        x_.Chiudi();
    }

    void TipiStruttura()
    {
        x_.Apri("StruttureEdilizieTipo");
        int n = 0;
        for (int i = 1; i <= MaxStruttureTipo; ++i) {
            const StrutturaEdiliziaTipo& t = p.StruttureEdilizieTipo[size_t(i)];
            if (!InUso(t.in_uso))
                continue;
            x_.Apri("StrutturaEdiliziaTipo");
            Numero(++n);
            S("descrizione", t.descrizione);
            S("categoria", t.categoria);
            T("adduttanza_interna", t.adduttanza_interna);
            T("resistenza_termica_sup_esterna", t.resistenza_termica_sup_esterna);
            T("resistenza_termica_sup_interna", t.resistenza_termica_sup_interna);
            T("adduttanza_esterna", t.adduttanza_esterna);
            T("trasmittanza", t.trasmittanza);
            T("resistenza_termica", t.resistenza_termica);
            T("spessore_totale", t.spessore_totale);
            x_.ElementoAscii("tipos", t.tipos == QLatin1String("O") ? QByteArrayView("O") : QByteArrayView("V"));
            T("emissività", t.emissivita);
            I("nserr", t.nserr);
            T("resistenza_interspazio", t.resistenza_interspazio);
            T("resistenza_tapparella", t.resistenza_tapparella);
            T("massa_frontale", t.massa_frontale);
            Immagine("immagine", p.ImmaginiStruttureTipo[size_t(i)]);
            // Every layer slot that holds a layer, up to the last one the
            // record has, so that no layer is lost on the way: a layer in use
            // of thickness 0 too (a conductance layer counts by 1/C alone).
            x_.Apri("Strati");
            for (int j = 1; j <= MaxStrati; ++j) {
                const Strato& s = t.Strati[size_t(j)];
                const bool spessore = !std::isnan(s.spessore) && s.spessore != 0;
                if (!spessore && !InUso(s.DatiMateriale.in_uso))
                    continue;
                const DatiMateriale& m = s.DatiMateriale;
                x_.Apri("Strato");
                T("spessore", s.spessore);
                S("descrizione", m.descrizione);
                S("tipologia", m.tipologia);
                T("densità", m.densita);
                T("permeabilità1", m.permeabilita1);
                T("permeabilità2", m.permeabilita2);
                T("conducibilità", m.conducibilita);
                T("capacità_termica", m.capacita_termica);
                T("resistenza_vapore", m.resistenza_vapore);
                T("maggiorazione", m.maggiorazione);
                T("conduttanza", m.conduttanza);
                Flag("calcola_massa_superficiale", s.calcola_massa_superficiale);
                I("posizione", s.posizione);
                I("pattern", s.pattern);
                if (s.pattern == 1)
                    Immagine("customPattern", s.customPattern);
                x_.Chiudi();
            }
            x_.Chiudi();
            if (t.nserr < 2) {
                x_.Apri("Serramenti");
                for (int k = 1; k <= t.nserr + 1; ++k) {
                    const Serramento& s = t.Serramenti[size_t(k)];
                    const PannelloSerramento& pannello = t.PannelliSerramento[size_t(k)];
                    x_.Apri("Serramento");
                    T("area_vetro", s.area_vetro);
                    T("spessore_vetro", s.spessore_vetro);
                    T("trasm_vetro", s.trasm_vetro);
                    T("area_telaio", s.area_telaio);
                    T("spessore_telaio", s.spessore_telaio);
                    T("trasm_telaio", s.trasm_telaio);
                    T("res_inter", s.res_inter);
                    I("n_vetri", s.n_vetri);
                    T("perimetro_vetro", s.perimetro_vetro);
                    T("trasm_lineica", s.trasm_lineica);
                    T("trasmittanza_vetrata", s.trasmittanza_vetrata);
                    I("tipo_dimensioni", s.tipo_dimensioni);
                    I("tipo_emiss", s.tipo_emiss);
                    I("tipo_gas", s.tipo_gas);
                    I("tipo_telaio", s.tipo_telaio);
                    I("tipo_vetrata", s.tipo_vetrata);
                    T("area_pannello", pannello.area_pannello);
                    T("perimetro_pannello", pannello.perimetro_pannello);
                    T("trasm_lineica_pannello", pannello.trasm_lineica_pannello);
                    T("trasm_pannello", pannello.trasm_pannello);
                    x_.Chiudi();
                }
                x_.Chiudi();
            }
            x_.Chiudi();
        }
        x_.Chiudi();
    }

    void TipiPonte()
    {
        x_.Apri("PontiTermiciTipo");
        int n = 0;
        for (int i = 1; i <= MaxPontiTipo; ++i) {
            const PonteTermicoTipo& t = p.PontiTermiciTipo[size_t(i)];
            if (!InUso(t.in_uso))
                continue;
            x_.Apri("PonteTermicoTipo");
            Numero(++n);
            S("descrizione", t.descrizione);
            S("tipologia", t.tipologia);
            T("trasm_lin", t.trasm_lin);
            Immagine("immagine", p.ImmaginiPontiTipo[size_t(i)]);
            x_.Chiudi();
        }
        x_.Chiudi();
    }

    void Strutture()
    {
        x_.Apri("StruttureEdilizie");
        int n = 0;
        char nome[32];
        for (int i = 1; i <= MaxStrutture; ++i) {
            const StrutturaEdilizia& s = p.StruttureDisperdenti[size_t(i)];
            if (!InUso(s.in_uso))
                continue;
            x_.Apri("StrutturaEdilizia");
            Numero(++n);
            I("zona_termica", num_.codiceZona(s.zona_termica));
            T("superficie", s.superficie);
            I("struttura_tipo", numeroDi(num_.tipiStruttura, s.struttura_tipo));
            T("trasmittanza_totale", s.trasmittanza_totale);
            S("esposizione", s.esposizione);
            I("adiacenza", num_.adiacenza(s.adiacenza));
            T("areaeq", s.areaeq);
            for (int m = 1; m <= 12; ++m) {
                std::snprintf(nome, sizeof nome, "aree_equivalenti_Mese%02d", m);
                T(nome, s.aree_equivalenti_Mese[size_t(m)]);
            }
            T("colore", s.colore);
            T("Fer", s.Fer);
            T("Ft", s.Ft);
            T("g", s.g);
            T("Fc", s.Fc);
            T("angolo", s.angolo);
            T("angoloOrizz", s.angoloOrizz);
            T("angoloVert", s.angoloVert);
            T("dsub", s.dsub);
            T("csub", s.csub);
            T("bsuh", s.bsuh);
            T("asuh", s.asuh);
            I("tipo_terreno", s.tipo_terreno);
            I("localizzazione", s.localizzazione);
            I("handleDXF", s.handleDXF);
            I("tipoAreaequivalente", s.tipoAreaequivalente);
            T("Fpt", s.Fpt);
            I("NumeroEntita", s.NumeroEntita);
            I("tipo_isolamento", s.tipo_isolamento);
            I("collocazione", s.collocazione);
            T("p", s.p);
            T("lambda_ter", s.lambda_ter);
            I("falda", s.falda);
            T("Rn", s.Rn);
            T("dn", s.dn);
            T("w", s.w);
            T("D", s.D);
            T("lambda_is", s.lambda_is);
            T("z", s.z);
            T("Uw", s.Uw);
            T("H", s.H);
            T("Eps", s.Eps);
            T("Rg", s.Rg);
            T("Uf", s.Uf);
            T("trasm_pavi", s.trasm_pavi);
            I("terreno_metodo_calcolo", s.terreno_metodo_calcolo);
            T("Rf", s.Rf);
            T("Rsi", s.Rsi);
            T("Rse", s.Rse);
            I("locale", num_.codiceLocale(s.locale));
            I("terreno_ambiente_confinante", s.terreno_ambiente_confinante);
            T("fv", s.fv);
            I("inclinata", s.inclinata);
            I("trascurabile", s.trascurabile);
            I("tipovetro", s.tipovetro);
            I("tipomuro", s.tipomuro);
            S("Note", s.Note);
            x_.Chiudi();
        }
        x_.Chiudi();
    }

    void Ponti()
    {
        x_.Apri("PontiTermici");
        int n = 0;
        for (int i = 1; i <= MaxPonti; ++i) {
            const PonteTermico& ponte = p.PontiTermiciDisperdenti[size_t(i)];
            if (!InUso(ponte.in_uso))
                continue;
            x_.Apri("PonteTermico");
            Numero(++n);
            T("lunghezza", ponte.lunghezza);
            T("trasmittanza", ponte.trasmittanza);
            I("struttura_edilizia", numeroDi(num_.strutture, ponte.struttura_edilizia));
            I("ponte_tipo", numeroDi(num_.tipiPonte, ponte.ponte_tipo));
            I("locale", num_.codiceLocale(ponte.locale));
            S("Note", ponte.Note);
            x_.Chiudi();
        }
        x_.Chiudi();
    }

    void Rete()
    {
        x_.Apri("elementi_rete");
        int n = 0;
        for (int i = 1; i <= MaxTubazioni; ++i) {
            const Tubazione& t = p.elementi_rete[size_t(i)];
            if (!InUso(t.in_uso))
                continue;
            x_.Apri("Tubazione");
            Numero(++n);
            T("lunghezza", t.lunghezza);
            T("trasmittanza_lineica", t.trasmittanza_lineica);
            I("trasmittanza_lineica_tipo", t.trasmittanza_lineica_tipo);
            T("trasmittanza_lineica_di", t.trasmittanza_lineica_di);
            T("trasmittanza_lineica_deltatetafa", t.trasmittanza_lineica_deltatetafa);
            T("trasmittanza_lineica_spes1", t.trasmittanza_lineica_spes1);
            T("trasmittanza_lineica_lambda1", t.trasmittanza_lineica_lambda1);
            T("trasmittanza_lineica_spes2", t.trasmittanza_lineica_spes2);
            T("trasmittanza_lineica_lambda2", t.trasmittanza_lineica_lambda2);
            T("trasmittanza_lineica_spes3", t.trasmittanza_lineica_spes3);
            T("trasmittanza_lineica_lambda3", t.trasmittanza_lineica_lambda3);
            T("trasmittanza_lineica_lambdaG", t.trasmittanza_lineica_lambdaG);
            T("trasmittanza_lineica_z", t.trasmittanza_lineica_z);
            T("trasmittanza_lineica_E", t.trasmittanza_lineica_E);
            I("temp_ambiente_tipo", t.temp_ambiente_tipo);
            I("locale_non_riscaldato_tipo", t.locale_non_riscaldato_tipo);
            I("temp_fluido_tipo", t.temp_fluido_tipo);
            T("temp_fluido_temperatura_mandata", t.temp_fluido_temperatura_mandata);
            T("temp_fluido_temperatura_ritorno", t.temp_fluido_temperatura_ritorno);
            T("temp_fluido_temperatura_setpoint", t.temp_fluido_temperatura_setpoint);
            T("temp_fluido_esponente_curva_caratteristica", t.temp_fluido_esponente_curva_caratteristica);
            T("temp_fluido_potenza_nominale_terminali", t.temp_fluido_potenza_nominale_terminali);
            T("temp_fluido_costante_B", t.temp_fluido_costante_B);
            T("temp_fluido_differenza_temperatura_progetto", t.temp_fluido_differenza_temperatura_progetto);
            I("temp_fluido_tipo_regolazione", t.temp_fluido_tipo_regolazione);
            x_.Chiudi();
        }
        x_.Chiudi();
    }

    Progetto& p; // the project written (the results step runs its calculation)
    const OpzioniDocumento& o_;
    ScrittoreXml x_;
    Numerazioni num_;
};

// Suspended messages, hourglass and progress for the length of a save; the
// state is put back however the save ends.
class StatoSalvataggio {
public:
    StatoSalvataggio()
    {
        Stato().MessaggiSospesi = true;
        Puntatore::Clessidra();
        MostraAvanzamento(sbStatusBar(), 25);
        QCoreApplication::processEvents();
    }
    ~StatoSalvataggio()
    {
        NascondiAvanzamento(sbStatusBar());
        Puntatore::Predefinito();
        Stato().MessaggiSospesi = false;
    }
};

} // namespace

QByteArray TestoDocumentoProgetto(Progetto& p, const OpzioniDocumento& opzioni)
{
    return Documento(p, opzioni).Costruisci();
}

QString PercorsoXmlSemplice(const QString& percorso)
{
    const QFileInfo info(percorso);
    const QString nome = (info.suffix().isEmpty() ? info.fileName() : info.completeBaseName()) + QStringLiteral(".xml");
    return percorso.contains(QLatin1Char('/')) ? info.path() + QLatin1Char('/') + nome : nome;
}

namespace {

bool salvaProgetto(Progetto& p, AvvisiProgetto* avvisi, const QString& percorso, bool conGrafici, bool xmlSemplice)
{
    const QString destinazione = xmlSemplice ? PercorsoXmlSemplice(percorso) : percorso;
    QString causa;
    {
        StatoSalvataggio stato;
        if (!Stato().EsportazioneQuirela && Finestre().ConfermaInputEditor)
            Finestre().ConfermaInputEditor();

        // A file with charts shows the charts window first.
        ImmaginiFileGrafici grafici;
        if (conGrafici && Finestre().ImmaginiGraficiFile)
            grafici = Finestre().ImmaginiGraficiFile(xmlSemplice);

        OpzioniDocumento opzioni;
        opzioni.conGrafici = conGrafici;
        opzioni.grafici = std::move(grafici);
        opzioni.xmlSemplice = xmlSemplice;
        opzioni.quirela = Stato().EsportazioneQuirela;
        opzioni.avvisi = avvisi;
        const QByteArray testo = TestoDocumentoProgetto(p, opzioni);
        MostraAvanzamento(sbStatusBar(), 50);
        MostraAvanzamento(sbStatusBar(), 75);
        Puntatore::Clessidra();

        if (ScriviFileIntero(destinazione, testo, &causa))
            MostraAvanzamento(sbStatusBar(), 100);
    }
    if (!causa.isEmpty()) {
        MessaggioErrore(QStringLiteral("Attenzione! Errore durante il salvataggio di ")
                        + QDir::toNativeSeparators(destinazione) + QStringLiteral(".\n\n") + causa);
        return false;
    }
    if (!xmlSemplice && !Stato().EsportazioneQuirela) {
        p.ProgettoModificato = false;
        if (p.Piano)
            DisegnoSalvato(*p.Piano);
        AggiungiFileRecente(Comandi(), Impostazioni(), Stato(), percorso);
        if (avvisi)
            emit avvisi->salvato(percorso);
    }
    return true;
}

} // namespace

bool SalvaProgettoXML(DocumentoProgetto& documento, const QString& percorso, bool conGrafici, bool xmlSemplice)
{
    return salvaProgetto(documento.Aperto(), &documento.Avvisi(), percorso, conGrafici, xmlSemplice);
}

bool SalvaProgettoXML(Progetto& p, const QString& percorso, bool conGrafici, bool xmlSemplice)
{
    return salvaProgetto(p, nullptr, percorso, conGrafici, xmlSemplice);
}

} // namespace caldavia

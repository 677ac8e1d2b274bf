#pragma once
// Shared set-up of the writer's tests: a project with every record type in
// use, built at chosen slots so that the same project can stand with free
// slots between its records or packed from slot 1; pictures; the writer's
// output parsed back.
#include "core/ProgettoCampi.h"
#include "core/DocumentoProgetto.h"
#include "core/ProgettoJson.h"
#include "core/ProgettoVuoti.h"
#include "core/StatoApplicazione.h"

#include <QBuffer>
#include <QFile>
#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include <pugixml.hpp>

namespace caldavia::prova {

// The whole file, or nothing when it cannot be read.
inline QByteArray LeggiFile(const QString& percorso)
{
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The names of the element's child elements, in document order.
inline QStringList Figli(const pugi::xml_node& nodo)
{
    QStringList nomi;
    for (pugi::xml_node f = nodo.first_child(); f; f = f.next_sibling())
        if (f.type() == pugi::node_element)
            nomi << QString::fromUtf8(f.name());
    return nomi;
}

// A small picture file (PNG) of one colour.
inline QByteArray Immagine(int n)
{
    QImage immagine(4 + n % 5, 3, QImage::Format_RGB32);
    immagine.fill(QColor::fromHsv((n * 37) % 360, 200, 200));
    QByteArray byte;
    QBuffer buffer(&byte);
    buffer.open(QIODevice::WriteOnly);
    immagine.save(&buffer, "PNG");
    return byte;
}

// Gives every field of a record a value of its own: numbers from a running
// counter (exact in binary, so that the short text reads back the same
// value), texts with characters that XML escapes, pictures. Fields named in
// `lasciati` and nested records and arrays are left alone.
class Riempitore {
public:
    template <RecordModello R> void Riempi(R& record, std::initializer_list<const char*> lasciati = {})
    {
        Visita(record, [&](const Campo& c, auto& valore) {
            using T = std::remove_cvref_t<decltype(valore)>;
            if (std::strcmp(c.nome, "in_uso") == 0)
                return;
            for (const char* l : lasciati)
                if (std::strcmp(c.nome, l) == 0)
                    return;
            if constexpr (std::is_same_v<T, float>)
                valore = Numero();
            else if constexpr (std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t>)
                valore = T(++n_ % 7 + 2);
            else if constexpr (std::is_same_v<T, bool>)
                valore = (++n_ % 2) == 0;
            else if constexpr (std::is_same_v<T, QByteArray>)
                valore = Immagine(++n_);
            else if constexpr (std::is_same_v<T, QString>) {
                if (c.lunghezza > 0)
                    valore = TestoFisso(QString(QChar(u'A' + (++n_ % 26))).repeated(std::min(c.lunghezza, 2)),
                                        c.lunghezza);
                else
                    valore = QStringLiteral("Testo %1 & <più> \"c\"").arg(++n_);
            }
        });
    }
    // A value with at most six significant digits, some negative.
    float Numero()
    {
        ++n_;
        return float(n_ % 4 == 0 ? -(n_ * 0.25 + 0.5) : n_ * 0.25 + 0.125);
    }
    template <class A> void RiempiNumeri(A& tabella)
    {
        for (size_t i = 1; i < tabella.size(); ++i) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(tabella[i])>, float>)
                tabella[i] = Numero();
            else
                RiempiNumeri(tabella[i]);
        }
    }

private:
    int n_ = 0;
};

// The slots each list of the project uses, by the order of its records.
struct Disposizione {
    std::array<int, 2> zone;
    int zonaTc, zonaNr;
    std::array<int, 3> locali;
    int localeTc;
    std::array<int, 2> localiNr;
    std::array<int, 2> tipiStruttura;
    std::array<int, 4> strutture;
    std::array<int, 2> tipiPonte;
    std::array<int, 2> ponti;
    int tubazione;
};
inline constexpr Disposizione Compatta{{1, 2}, 1, 1, {1, 2, 3}, 1, {1, 2}, {1, 2}, {1, 2, 3, 4}, {1, 2}, {1, 2}, 1};
inline constexpr Disposizione ConBuchi{{1, 7},           2,      5,      {2, 9, 500}, 4, {3, 8}, {5, 200},
                                       {3, 7, 100, 500}, {2, 9}, {4, 6}, 50};

// The project of the round trips: two zones with their regulation, a zone at
// constant temperature and an unheated one, rooms of the three kinds (three
// heated rooms with their radiators), two structure types (an opaque
// one with fourteen layers, one with its own hatch, and a glazed one with a
// double window), four structures, two bridge types, two bridges, a pipe,
// climate data with every table, hot water, boiler, renewables, pictures.
// Links are set between the records by the slots of `d`. Fields that the
// file does not hold keep what reading leaves in them.
inline void CostruisciProgetto(const Disposizione& d)
{
    NuovoProgetto(DocumentoCorrente());
    Riempitore r;
    const QString S = QStringLiteral("S");

    r.Riempi(ProgettoCorrente().DatiGenerali, {"pf", "pd", "pfbs", "ta", "PerditeCamino", "PerditeAmbiente"});
    ProgettoCorrente().DatiGenerali.tipog = QStringLiteral("C");
    ProgettoCorrente().DatiGenerali.nuovo = QStringLiteral(" "); // a loaded project never carries the mark
    ProgettoCorrente().DatiGenerali.fluido = QStringLiteral("H");
    ProgettoCorrente().DatiGenerali.tipo_pompa = QStringLiteral("E");
    ProgettoCorrente().DatiGenerali.categoria = QStringLiteral("E.8");
    ProgettoCorrente().DatiGenerali.ambito = 0;
    ProgettoCorrente().DatiGenerali.metodo_pt = 1;
    ProgettoCorrente().DatiGenerali.acqua_calda = 1;
    ProgettoCorrente().DatiGenerali.rinnovabili_solare_termico = 1;
    ProgettoCorrente().DatiGenerali.rinnovabili_fotovoltaico = 1;
    ProgettoCorrente().DatiGenerali.TipoCombustibile = 2;
    ProgettoCorrente().DatiGenerali.combustibile = QStringLiteral("Gasolio");
    ProgettoCorrente().DatiGenerali.numero_tubazioni = 1;
    ProgettoCorrente().DatiGenerali.progetto = QStringLiteral("Villa \"Rosa\"\nsecondo lotto & garage");
    DatiClimatici& c = ProgettoCorrente().DatiGenerali.DatiClimatici;
    r.Riempi(c, {"ID", "UmRelEst", "ProvinciaRiferimento1", "ProvinciaRiferimento2", "CAP", "ZonaGeografica",
                 "Popolazione", "Capoluogo"});
    c.comune = QStringLiteral("Forlì");
    c.provincia = QStringLiteral("FC");
    c.zona_climatica = QStringLiteral("E");
    c.direzione_del_vento = QStringLiteral("NE");
    c.zona_ventosa = QStringLiteral("2");
    r.RiempiNumeri(c.temperature_esterne);
    r.RiempiNumeri(c.pressioni);
    r.RiempiNumeri(c.irraggiamenti);
    r.RiempiNumeri(c.irradianza_estiva);
    ProgettoCorrente().theta_Pint = r.Numero();
    ProgettoCorrente().immagineGeneratore = Immagine(900);
    VisitaDatiAcquaCalda(ProgettoCorrente(), [&r](const Campo&, auto& v) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(v)>, float>)
            v = r.Numero();
        else
            v = 1;
    });
    VisitaDatiCaldaia(ProgettoCorrente(), [&r](const Campo&, auto& v) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(v)>, float>)
            v = r.Numero();
        else
            v = 3;
    });
    ProgettoCorrente().ProgrammaProgetto = QStringLiteral("Falvena10 Professional");
    ProgettoCorrente().DataCreazioneProgetto = QDateTime(QDate(2024, 12, 13), QTime(14, 5, 9));
    ProgettoCorrente().TempoImpiegato = 3723000 / 86400000.0; // 1:02:03
    ProgettoCorrente().InizioLavoro = QDateTime(); // no time since: the save adds nothing

    for (int i = 0; i < 2; ++i) {
        ZonaTermica& z = ProgettoCorrente().ZoneTermiche[size_t(d.zone[size_t(i)])];
        z = ZonaTermica{};
        r.Riempi(z, {"occ", "appele", "appill", "cuci", "totapp"});
        z.in_uso = S;
        z.tipof = QStringLiteral("C");
        z.Note = QStringLiteral("Zona %1\r\nnota su due righe").arg(i + 1);
        r.Riempi(ProgettoCorrente().RegolazioniZone[size_t(d.zone[size_t(i)])]);
    }
    {
        ZonaATemperaturaCostante& z = ProgettoCorrente().ZoneATemperaturaCostante[size_t(d.zonaTc)];
        z = ZonaATemperaturaCostante{};
        r.Riempi(z);
        z.in_uso = S;
        z.zona_termica = int16_t(d.zone[1]);
        ZonaNonRiscaldata& u = ProgettoCorrente().ZoneNonRiscaldate[size_t(d.zonaNr)];
        u = ZonaNonRiscaldata{};
        r.Riempi(u);
        u.in_uso = S;
        u.zona_termica = int16_t(d.zone[0]);
    }
    for (int i = 0; i < 3; ++i) {
        Locale& l = ProgettoCorrente().Locali[size_t(d.locali[size_t(i)])];
        l = Locale{};
        r.Riempi(l, {"numeroEntPianta"});
        l.in_uso = S;
        l.tipo = 0; // a room of another kind reads as an unheated or constant-temperature one
        l.zona = int16_t(d.zone[size_t(i % 2)]);
        r.Riempi(l.ElementoDiRadiatore);
        l.ElementoDiRadiatore.in_uso = S; // reading marks the radiator in use
    }
    {
        Locale_tcost& t = ProgettoCorrente().Locali_tcost[size_t(d.localeTc)];
        t = Locale_tcost{};
        r.Riempi(t);
        t.in_uso = S;
        t.zona = int16_t(d.zonaTc);
        for (int i = 0; i < 2; ++i) {
            Locale_nr& n = ProgettoCorrente().Locali_nr[size_t(d.localiNr[size_t(i)])];
            n = Locale_nr{};
            r.Riempi(n);
            n.in_uso = S;
            n.zona = int16_t(d.zonaNr);
        }
    }

    for (int i = 0; i < 2; ++i) {
        const int slot = d.tipiStruttura[size_t(i)];
        StrutturaEdiliziaTipo& t = ProgettoCorrente().StruttureEdilizieTipo[size_t(slot)];
        t = StrutturaEdiliziaTipo{};
        r.Riempi(t);
        t.in_uso = S;
        t.tipos = i == 0 ? QStringLiteral("O") : QStringLiteral("V");
        t.nserr = int16_t(i == 0 ? 0 : 1);
        ProgettoCorrente().ImmaginiStruttureTipo[size_t(slot)] = Immagine(100 + i);
        const int strati = i == 0 ? 14 : 3;
        for (int j = 1; j <= strati; ++j) {
            Strato& s = t.Strati[size_t(j)];
            r.Riempi(s);
            r.Riempi(s.DatiMateriale);
            s.DatiMateriale.in_uso = S;
            s.DatiMateriale.descrizione = TestoFisso(QStringLiteral("Laterizio %1").arg(j), 100);
            s.posizione = int16_t(j);
            s.pattern = int16_t(j == 2 ? 1 : 3);
            if (s.pattern != 1)
                s.customPattern.clear();
        }
        for (int k = 1; k <= t.nserr + 1; ++k) {
            r.Riempi(t.Serramenti[size_t(k)]);
            r.Riempi(t.PannelliSerramento[size_t(k)]);
        }
    }
    for (int i = 0; i < 2; ++i) {
        const int slot = d.tipiPonte[size_t(i)];
        PonteTermicoTipo& p = ProgettoCorrente().PontiTermiciTipo[size_t(slot)];
        p = PonteTermicoTipo{};
        r.Riempi(p, {"R_parete1", "R_parete2", "s1", "s2", "l1", "l2", "A", "cond_met", "spes_met"});
        p.in_uso = S;
        ProgettoCorrente().ImmaginiPontiTipo[size_t(slot)] = Immagine(200 + i);
    }
    // Four structures: to the outside, to the constant-temperature room, to
    // the unheated room, to the ground; two of each type.
    const int16_t adiacenze[4] = {AdiacenzaEsterno, int16_t(CodiceTemperaturaCostante + d.localeTc),
                                  int16_t(CodiceNonRiscaldato + d.localiNr[1]), AdiacenzaTerreno};
    for (int i = 0; i < 4; ++i) {
        StrutturaEdilizia& s = ProgettoCorrente().StruttureDisperdenti[size_t(d.strutture[size_t(i)])];
        s = StrutturaEdilizia{};
        r.Riempi(s, {"dis", "epsilon", "capacita_areica_interna", "capacita_areica_esterna", "trascurabile"});
        r.RiempiNumeri(s.aree_equivalenti_Mese);
        s.in_uso = S;
        s.w = std::fabs(s.w); // a negative thickness reads as 0
        s.esposizione = i == 3 ? QStringLiteral("NS") : QStringLiteral("SE");
        s.struttura_tipo = int16_t(d.tipiStruttura[size_t(i % 2)]);
        s.adiacenza = adiacenze[i];
        s.zona_termica = int16_t(i < 2 ? d.zone[size_t(i)] : CodiceNonRiscaldato + d.zonaNr);
        s.locale = int16_t(i < 3 ? d.locali[size_t(i)] : CodiceTemperaturaCostante + d.localeTc);
    }
    for (int i = 0; i < 2; ++i) {
        PonteTermico& p = ProgettoCorrente().PontiTermiciDisperdenti[size_t(d.ponti[size_t(i)])];
        p = PonteTermico{};
        r.Riempi(p);
        p.in_uso = S;
        p.struttura_edilizia = int16_t(d.strutture[size_t(3 - i)]);
        p.ponte_tipo = int16_t(d.tipiPonte[size_t(1 - i)]);
        p.locale = int16_t(i == 0 ? d.locali[2] : CodiceNonRiscaldato + d.localiNr[0]);
    }
    Tubazione& t = ProgettoCorrente().elementi_rete[size_t(d.tubazione)];
    t = Tubazione{};
    r.Riempi(t);
    t.in_uso = S;
    t.temp_fluido_tipo_regolazione = 1;
}

inline QJsonObject ModelloCompatto() { return ModelloInJson(ProgettoCorrente()); }

// The paths where two JSON values differ, one a line ("" when equal).
inline void Differenze(const QJsonValue& a, const QJsonValue& b, const QString& percorso, QStringList& righe)
{
    if (righe.size() > 40 || a == b)
        return;
    if (a.isObject() && b.isObject()) {
        const QJsonObject oa = a.toObject(), ob = b.toObject();
        QStringList chiavi = oa.keys() + ob.keys();
        chiavi.removeDuplicates();
        for (const QString& k : chiavi)
            Differenze(oa.value(k), ob.value(k), percorso + QLatin1Char('/') + k, righe);
    } else if (a.isArray() && b.isArray() && a.toArray().size() == b.toArray().size()) {
        const QJsonArray aa = a.toArray(), ab = b.toArray();
        for (qsizetype i = 0; i < aa.size(); ++i)
            Differenze(aa[i], ab[i], percorso + QStringLiteral("[%1]").arg(i), righe);
    } else if (a.isArray() && b.isArray()) {
        righe << percorso + QStringLiteral(": %1 <> %2 items").arg(a.toArray().size()).arg(b.toArray().size());
    } else {
        const auto testo = [](const QJsonValue& v) {
            return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact)).left(120);
        };
        righe << percorso + QStringLiteral(": ") + testo(a) + QStringLiteral(" <> ") + testo(b);
    }
}
inline std::string Differenze(const QJsonObject& a, const QJsonObject& b)
{
    QStringList righe;
    Differenze(a, b, QString(), righe);
    return righe.join(QLatin1Char('\n')).toStdString();
}

} // namespace caldavia::prova

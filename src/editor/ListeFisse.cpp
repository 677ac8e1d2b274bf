#include "editor/ListeFisse.h"

namespace caldavia {

namespace {

QStringList Voci(std::initializer_list<const char*> voci)
{
    QStringList l;
    for (const char* v : voci)
        l << QString::fromUtf8(v);
    return l;
}

const QStringList& SuperficiCircostanti()
{
    static const QStringList voci = Voci({
        "Neve (caduta di fresco o con film di ghiaccio)",
        "Superfici acquose",
        "Suolo (creta, marne)",
        "Strade sterrate",
        "Bosco di conifere d\u2019inverno",
        "Bosco in autunno/campi con raccolti maturi e piante",
        "Asfalto invecchiato",
        "Calcestruzzo invecchiato",
        "Foglie morte",
        "Erba secca",
        "Erba verde",
        "Tetti o terrazzi in bitume",
        "Pietrisco",
        "Superfici scure di edifici (mattoni scuri, vernici scure, ecc.)",
        "Superfici chiare di edifici (mattoni chiari, vernici chiare, ecc.)",
    });
    return voci;
}

} // namespace

const std::vector<ListaFissa>& ListeFisseProgetto()
{
    static const std::vector<ListaFissa> liste{
        {QStringLiteral("Combo28"), Voci({"bassa", "media", "alta"})},
        {QStringLiteral("Combo29"), Voci({"max 12 h", "max 8 h"})},
        {QStringLiteral("Combo30"), Voci({"1", "2", "3", "4"})},
        {QStringLiteral("Combo31"), Voci({"1", "2", "3", "4"})},
        {QStringLiteral("Combo27"),
         Voci({"All'interno dell'ambiente riscaldato", "All'esterno dell'ambiente riscaldato"})},
        {QStringLiteral("Combo26"), Voci({"Pompa a velocità costante", "Pompa a velocità variabile"})},
        {QStringLiteral("Combo20"),
         Voci({"Radiatori alta temperatura", "Radiatori bassa temperatura", "Ventilconvettori",
               "Pannelli radianti annegati", "Circuiti primari a temperatura costante",
               "Circuiti primari a temperatura variabile"})},
        {QStringLiteral("Combo18"), Voci({"Atmosferico", "Ad aria soffiata"})},
        {QStringLiteral("Combo19"), Voci({"All'aperto", "In centrale termica", "Entro lo spazio riscaldato"})},
        {QStringLiteral("Combo5"), Voci({"Generatore a combustione", "Pompa di calore", "Assente"})},
        {QStringLiteral("Combo6"), Voci({"Acqua", "Aria"})},
        {QStringLiteral("Combo7"), Voci({"Standard", "A bassa temperatura", "A condensazione "})},
        {QStringLiteral("Combo8"), Voci({"Elettrica", "A combustione"})},
        {QStringLiteral("Combo1"),
         Voci({"E.1(1) collegi, case di pena, conventi e caserme",
               "E.1(1) esclusi collegi, case di pena, conventi e caserme", "E.1(2)", "E.1(3)", "E.2", "E.3",
               "E.4(1)", "E.4(2)", "E.4(3)", "E.5", "E.6(1)", "E.6(2)", "E.6(3)", "E.7", "E.8"})},
        {QStringLiteral("Combo2"),
         Voci({"Edificio di nuova costruzione ed impianti in esso installati",
               "Ristrutt. integrale di edificio con sup. utile sup. a 1000 m²",
               "Demoliz. e ricostr. di edificio con sup. utile sup. a 1000 m²",
               "Ampliamento di edificio superiore al 20% esistente",
               "Ristrutt. totale o parziale e man. ordinaria di edificio",
               "Nuova inst. o ristrutt. di imp. termici o sost. del generatore",
               "Sola sostituzione del generatore di calore ", "Trasferimento a titolo oneroso",
               "Certificazione energetica in edificio esistente"})},
        {QStringLiteral("Combo3"),
         Voci({"Norma UNI EN ISO 14683 (analitico)", "UNI/TS 11300-1 (semplificato)", "Ponti termici corretti"})},
        {QStringLiteral("Combo4"),
         Voci({"Metano", "GPL", "Gasolio", "Carbone", "Legna secca", "Butano", "Benzina", "Alcool etilico",
               "Trementina", "Pellet", "Altro"})},
        {QStringLiteral("Combo1m"),
         Voci({"Nessuno", "Utente", "Acqua", "Amianto", "Aria", "Calcestruzzo", "Carta", "Fibre min.",
               "Impermeabilizzanti", "Intercapedini", "Intonaci", "Laterizi", "Legnami", "Mat.sfusi", "Plastiche",
               "Metalli", "Pannelli", "Porcellana", "Rocce", "Solai", "Vetro"})},
        {QStringLiteral("Combo11"),
         Voci({"All'interno o in murature affacciate all'interno", "Affacciata all'esterno",
               "Affacciata su locali non riscaldati", "In centrale termica", "Interrata"})},
        {QStringLiteral("Combo12"),
         Voci({"Ambiente con una parete esterna", "Amb. senza serr. e con 2 pareti esterne",
               "Amb. con serr. e almeno 2 pareti esterne", "Amb. con 3 pareti esterne (vani scala)",
               "Piano interrato o seminterr. senza finestre", "Piano interrato o seminterr. con finestre",
               "Sottotetto con tasso di ventilazione elevato", "Sottotetto: altro tetto non isolato ",
               "Sottotetto: tetto isolato", "Aree interne di circolaz. senza muri esterni",
               "Aree interne di circolaz. liberamente ventilate", "Pavimento controterra", "Parete controterra",
               "Pavimento su vespaio aereato"})},
        {QStringLiteral("Combo13"),
         Voci({"Radiatori alta temperatura (52 °C)", "Radiatori bassa temperatura (46 °C)",
               "Ventilconvettori (38 °C)", "Pannelli radianti annegati (27 °C)",
               "Circuiti primari a temperatura costante (70 °C)", "Determinazione analitica"})},
        {QStringLiteral("Combo15"),
         Voci({"Installati prima dell'entrata in vigore della legge 373/76",
               "Installati dopo l'entrata in vigore della legge 373/76"})},
        {QStringLiteral("Combo16"),
         Voci({"Generatore a gas di tipo istantaneo tipo B con pilota",
               "Generatore a gas di tipo istantaneo tipo B senza pilota",
               "Generatore a gas di tipo istantaneo tipo C senza pilota",
               "Generatore a gas ad accumulo tipo B con pilota", "Generatore a gas ad accumulo tipo B senza pilota",
               "Generatore a gas ad accumulo tipo C senza pilota", "Bollitore elettrico ad accumulo",
               "Bollitori ad accumulo a fuoco diretto a camera aperta",
               "Bollitori ad accumulo a fuoco diretto a condensazione"})},
        {QStringLiteral("Combo17"), Voci({"All'interno del generatore", "All'esterno del generatore"})},
        {QStringLiteral("Combo34"), SuperficiCircostanti()},
        {QStringLiteral("Combo35"),
         Voci({"Moduli non ventilati", "Moduli moderatamente ventilati",
               "Moduli molto ventilati o con ventilazione forzata"})},
        {QStringLiteral("Combo33"),
         Voci({"Sistema collegato ad accumulo", "Sistema diretto (riscaldamento a pannelli)"})},
        {QStringLiteral("Combo36"),
         Voci({"Collettori a tubi sottovuoto con assorbitore piano",
               "Collettori a tubi sottovuoto con assorbitore circolare", "Collettori piani vetrati",
               "Collettori non vetrati"})},
        {QStringLiteral("Combo37"), SuperficiCircostanti()},
    };
    return liste;
}

const std::vector<ListaFissa>& ListeGeneratoreB3()
{
    static const std::vector<ListaFissa> liste{
        {QStringLiteral("Combo21"),
         Voci({"atmosferico tipo B", "di tipo C11 (tiraggio forzato)", "a gas con bruciatore ad aria soffiata",
               "a gasolio/biodiesel con bruciatore ad aria soffiata"})},
        {QStringLiteral("Combo22"), Voci({"in alluminio", "acciaio", "ghisa"})},
        {QStringLiteral("Combo23"),
         Voci({"alto rendimento, ben isolato", "ben isolato e mantenuto", "vecchio, isolamento medio",
               "vecchio, isolamento scadente", "non isolato"})},
        {QStringLiteral("Combo24"),
         Voci({"Circolazione permanente di acqua in caldaia", "Interr. della circol. a temp. ambiente raggiunta "})},
        {QStringLiteral("Combo25"), Voci({"Altezza camino <10 m", "Altezza camino >10 m"})},
    };
    return liste;
}

const ListaFissa& ListaTemperatureRitorno()
{
    static const ListaFissa lista{QStringLiteral("Combo10"), Voci({"40", "50", "60", "> 60"})};
    return lista;
}

QStringList VociListaFissa(const QString& nome)
{
    for (const auto* elenco : {&ListeFisseProgetto(), &ListeGeneratoreB3()})
        for (const ListaFissa& l : *elenco)
            if (l.nome == nome)
                return l.voci;
    return nome == ListaTemperatureRitorno().nome ? ListaTemperatureRitorno().voci : QStringList();
}

const QStringList& TipologieGeneratore()
{
    static const QStringList voci = Voci({
        "Generatori di calore atmosferici tipo B - classe ** (2 stelle)",
        "Generatori di calore a camera stagna tipo C per impianti autonomi *** (3 stelle)",
        "Generatori di calore a gas o gasolio, bruciatore ad aria soffiata o premiscelati, modulanti, classe ** "
        "(2 stelle)",
        "Generatori di calore a gas a condensazione **** (4 stelle) con T fumi - T acqua ritorno a Pn < 12 °C",
        "Generatori di calore a gas a condensazione **** (4 stelle) con T fumi - T acqua ritorno a Pn tra 12 e 24 "
        "°C",
        "Generatori di calore a gas a condensazione **** (4 stelle) con T fumi - T acqua ritorno a Pn > 24 °C",
        "Generatori di aria calda a gas o gasolio con bruciatore ad aria soffiata o premiscelato, funzionamento "
        "on-off",
        "Generatori di aria calda a gas o gasolio, bruciatore ad aria soffiata o premiscelato, funzionamento "
        "bistadio o modulante",
        "Generatori di aria calda a gas a condensazione regolazione modulante aria gas",
        "Tipologia non schematizzata in norma",
        "Generatori di calore atmosferici tipo B antecedenti al 1996",
        "Generatori di calore atmosferici tipo B - classe * (1 stella)",
    });
    return voci;
}

const QStringList& MetodiGenerazione()
{
    static const QStringList voci = Voci({"UNI/TS 11300-02 Prospetto 23 (Valori precalcolati)",
                                          "UNI/TS 11300-02 Appendice B2 (Direttiva 92/42/CEE)",
                                          "UNI/TS 11300-02 Appendice B3"});
    return voci;
}

QString MetodoDistribuzione(int indice)
{
    if (indice == 0)
        return QStringLiteral("UNI/TS 11300-02 Prospetto 21 (metodo semplificato)");
    if (indice == 2)
        return QStringLiteral("UNI/TS 11300-02 Appendice A (metodo analitico)");
    return {};
}

} // namespace caldavia

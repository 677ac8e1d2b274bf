// The project's catalogue (structure types with layers and windows, bridge
// types, their pictures) and the dispersing structures and bridges.
#include "core/ProgettoOperazioni.h"
#include "projectfile/LetturaCampi.h"
#include "projectfile/LetturaProgetto.h"
#include "projectfile/SezioniLettura.h"

namespace caldavia::lettura {

namespace {

// The children `voce` of every `contenitore` child of a node, in document order.
std::vector<pugi::xml_node> Annidati(const pugi::xml_node& nodo, const char* contenitore, const char* voce)
{
    std::vector<pugi::xml_node> voci;
    for (pugi::xml_node c = nodo.child(contenitore); c; c = c.next_sibling(contenitore))
        for (pugi::xml_node v = c.child(voce); v; v = v.next_sibling(voce))
            voci.push_back(v);
    return voci;
}

void LeggiStrati(DocumentoLetto& d, const pugi::xml_node& voce, StrutturaEdiliziaTipo& tipo, int slot)
{
    tipo.Strati = {};
    int j = 0;
    for (const pugi::xml_node& s : Annidati(voce, "Strati", "Strato")) {
        if (j == MaxStrati) {
            d.Avviso(
                QStringLiteral("Struttura tipo %1: più di %2 strati, gli altri ignorati.").arg(slot).arg(MaxStrati));
            break;
        }
        Strato& strato = tipo.Strati[++j];
        Intero(s, "posizione", strato.posizione);
        if (strato.posizione == 0)
            strato.posizione = int16_t(j);
        strato.DatiMateriale.in_uso = QStringLiteral("S");
        LeggiVoce(d, s, strato, {"posizione", "customPattern"});
        LeggiVoce(d, s, strato.DatiMateriale);
        if (strato.pattern == 1 && !LeggiImmagine(s.child("customPattern"), strato.customPattern))
            AvvisoImmagine(d, "customPattern");
    }
}

void LeggiSerramenti(DocumentoLetto& d, const pugi::xml_node& voce, StrutturaEdiliziaTipo& tipo, int slot)
{
    int k = 0;
    for (const pugi::xml_node& s : Annidati(voce, "Serramenti", "Serramento")) {
        ++k;
        if (k > tipo.nserr + 1)
            continue;
        if (k > MaxSerramenti) {
            d.Avviso(QStringLiteral("Struttura tipo %1: più di %2 serramenti, gli altri ignorati.")
                         .arg(slot)
                         .arg(MaxSerramenti));
            break;
        }
        LeggiVoce(d, s, tipo.Serramenti[k]);
        LeggiVoce(d, s, tipo.PannelliSerramento[k]);
    }
}

// The picture of an item's element into a slot's picture list; none when missing.
void LeggiImmagineSlot(DocumentoLetto& d, const pugi::xml_node& voce, const char* nome, QByteArray& immagine)
{
    if (!LeggiImmagine(voce.child(nome), immagine)) {
        immagine.clear();
        AvvisoImmagine(d, nome);
    }
}

} // namespace

void LeggiStruttureTipo(Progetto& p, DocumentoLetto& d)
{
    SvuotaLista(p.StruttureEdilizieTipo);
    for (const pugi::xml_node& v : d.Voci("StruttureEdilizieTipo", "StrutturaEdiliziaTipo")) {
        const int n = SlotVoce(d, v, MaxStruttureTipo, "StrutturaEdiliziaTipo");
        if (n == 0)
            continue;
        StrutturaEdiliziaTipo& tipo = p.StruttureEdilizieTipo[n];
        tipo.in_uso = QStringLiteral("S");
        LeggiVoce(d, v, tipo);
        if (tipo.resistenza_termica_sup_interna == 0 && tipo.adduttanza_interna > 0)
            tipo.resistenza_termica_sup_interna = 1 / tipo.adduttanza_interna;
        if (tipo.resistenza_termica_sup_esterna == 0 && tipo.adduttanza_esterna > 0)
            tipo.resistenza_termica_sup_esterna = 1 / tipo.adduttanza_esterna;
        LeggiStrati(d, v, tipo, n);
        LeggiSerramenti(d, v, tipo, n);
    }
}

void LeggiStruttureDisperdenti(Progetto& p, DocumentoLetto& d)
{
    SvuotaLista(p.StruttureDisperdenti);
    LeggiElenco(d, "StruttureEdilizie", "StrutturaEdilizia", p.StruttureDisperdenti,
                [&d](const pugi::xml_node& v, StrutturaEdilizia& s) {
                    LeggiVoce(d, v, s, {"trascurabile"});
                    for (int m = 1; m <= 12; ++m)
                        LeggiNumero(v.child(("aree_equivalenti_Mese" + QByteArray::number(m).rightJustified(2, '0'))
                                                .constData()),
                                    s.aree_equivalenti_Mese[m]);
                    if (s.w < 0)
                        s.w = 0;
                });
}

void LeggiPontiTipo(Progetto& p, DocumentoLetto& d)
{
    SvuotaLista(p.PontiTermiciTipo);
    LeggiElenco(d, "PontiTermiciTipo", "PonteTermicoTipo", p.PontiTermiciTipo,
                [&d](const pugi::xml_node& v, PonteTermicoTipo& p) { LeggiVoce(d, v, p); });
}

void LeggiPontiDisperdenti(Progetto& p, DocumentoLetto& d)
{
    SvuotaLista(p.PontiTermiciDisperdenti);
    LeggiElenco(d, "PontiTermici", "PonteTermico", p.PontiTermiciDisperdenti,
                [&d](const pugi::xml_node& v, PonteTermico& p) { LeggiVoce(d, v, p); });
}

void LeggiImmaginiCatalogo(Progetto& p, DocumentoLetto& d)
{
    // Items without a usable number were reported with their list already.
    int slot = 0;
    for (const pugi::xml_node& v : d.Voci("PontiTermiciTipo", "PonteTermicoTipo"))
        if (LeggiSlot(v, MaxPontiTipo, slot))
            LeggiImmagineSlot(d, v, "immagine", p.ImmaginiPontiTipo[slot]);
    for (const pugi::xml_node& v : d.Voci("StruttureEdilizieTipo", "StrutturaEdiliziaTipo"))
        if (LeggiSlot(v, MaxStruttureTipo, slot)) {
            LeggiImmagineSlot(d, v, "immagine", p.ImmaginiStruttureTipo[slot]);
            LeggiImmagineSlot(d, v, "schema", p.SchemiStruttureTipo[slot]);
        }
}

void MigraStruttureTipo(Progetto& p)
{
    if (p.VersioneFileProgetto >= 5.02f)
        return;
    for (int i = 1; i <= MaxStruttureTipo; ++i) {
        const StrutturaEdiliziaTipo& tipo = p.StruttureEdilizieTipo[i];
        if (InUso(tipo.in_uso) && tipo.tipos == QLatin1String("V") && tipo.resistenza_tapparella > 0)
            AggiornaStrutturaTipo(p, int16_t(i));
    }
}

} // namespace caldavia::lettura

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
    // Several containers of the same name are joined into one sequence. The nodes are handles into
    // the document, so they are valid only as long as it is.
    std::vector<pugi::xml_node> voci;
    for (pugi::xml_node c = nodo.child(contenitore); c; c = c.next_sibling(contenitore))
        for (pugi::xml_node v = c.child(voce); v; v = v.next_sibling(voce))
            voci.push_back(v);
    return voci;
}

// Fills the layers from index 1 in document order, after clearing those the type had.
void LeggiStrati(DocumentoLetto& d, const pugi::xml_node& voce, StrutturaEdiliziaTipo& tipo, int slot)
{
    tipo.Strati = {};
    const Campo strati = CampoDi(tipo, tipo.Strati);
    int j = 0;
    for (const pugi::xml_node& s : Annidati(voce, strati.nome, strati.voce)) {
        // Tested before the index grows, so exactly MaxStrati layers pass without a warning and
        // the next one raises it once and ends the loop.
        if (j == MaxStrati) {
            d.Avviso(
                QStringLiteral("Struttura tipo %1: più di %2 strati, gli altri ignorati.").arg(slot).arg(MaxStrati));
            break;
        }
        // The material's values among the layer's, its own hatch only when
        // the layer's pattern selects it.
        Strato& strato = tipo.Strati[++j];
        strato.DatiMateriale.in_uso = QStringLiteral("S");
        LeggiVoce(d, s, strato);
        // A position of 0 is replaced by the layer's place in the document, so the third layer
        // gets 3.
        if (strato.posizione == 0)
            strato.posizione = int16_t(j);
    }
}

// Relies on tipo.nserr being read already, since it bounds how many elements are taken.
void LeggiSerramenti(DocumentoLetto& d, const pugi::xml_node& voce, StrutturaEdiliziaTipo& tipo, int slot)
{
    const Campo serramenti = CampoDi(tipo, tipo.Serramenti);
    int k = 0;
    for (const pugi::xml_node& s : Annidati(voce, serramenti.nome, serramenti.voce)) {
        ++k;
        // Elements past nserr + 1 are passed over without a warning: with nserr at 2, the first
        // three are read. The warning below therefore concerns only elements that nserr admits but
        // the array has no room for.
        if (k > tipo.nserr + 1)
            continue;
        if (k > MaxSerramenti) {
            d.Avviso(QStringLiteral("Struttura tipo %1: più di %2 serramenti, gli altri ignorati.")
                         .arg(slot)
                         .arg(MaxSerramenti));
            break;
        }
        // The same element is read twice, into the window and into its panel, and both use index k
        // so that they stay paired.
        LeggiVoce(d, s, tipo.Serramenti[k]);
        LeggiVoce(d, s, tipo.PannelliSerramento[k]);
    }
}

// The picture of an item's element into a slot's picture list; none when missing.
void LeggiImmagineSlot(DocumentoLetto& d, const pugi::xml_node& voce, const char* nome, QByteArray& immagine)
{
    // A failed read leaves an empty picture, so nothing from before remains in the slot, and the
    // loss is reported.
    if (!LeggiImmagine(voce.child(nome), immagine)) {
        immagine.clear();
        AvvisoImmagine(d, nome);
    }
}

// The pictures the model keeps beside the slots of a list, from the items of
// the list (items without a usable number were reported with their list
// already), item by item in document order.
template <class T, std::size_t N> void LeggiImmaginiAccanto(DocumentoLetto& d, Progetto& p, std::array<T, N>& lista)
{
    VisitaElenchi(p, [&](const Elenco& e, auto& l, const auto&... compagni) {
        // The visitor is called for lists of different element types, so the wanted one is
        // recognised by its address, compared as an untyped pointer.
        if (static_cast<void*>(&l) != static_cast<void*>(&lista))
            return;
        int slot = 0;
        // The items are walked again and their slot worked out anew, with N - 1 as the highest
        // index, so a picture lands beside the item it belongs to.
        for (const pugi::xml_node& v : d.Voci(e.sezione, e.voce))
            if (LeggiSlot(v, int(N) - 1, slot))
                (
                    [&](const auto& compagno) {
                        // The fold runs this for each companion array of the list; those that do
                        // not hold QByteArray are dropped at compile time, and fields not meant to
                        // be read are skipped.
                        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(compagno.valori[0])>, QByteArray>)
                            if (compagno.campo.Letto())
                                LeggiImmagineSlot(d, v, compagno.campo.nome, compagno.valori[size_t(slot)]);
                    }(compagni),
                    ...);
    });
}

} // namespace

void LeggiStruttureTipo(Progetto& p, DocumentoLetto& d)
{
    // Emptied first, so types of the former content do not survive in slots the file leaves out.
    SvuotaLista(p.StruttureEdilizieTipo);
    const Elenco tipi = ElencoDi(p, p.StruttureEdilizieTipo);
    for (const pugi::xml_node& v : d.Voci(tipi.sezione, tipi.voce)) {
        const int n = SlotVoce(d, v, MaxStruttureTipo, tipi.voce);
        // Slot 0 means the item has no usable place, and it is passed over.
        if (n == 0)
            continue;
        StrutturaEdiliziaTipo& tipo = p.StruttureEdilizieTipo[n];
        tipo.in_uso = QStringLiteral("S");
        LeggiVoce(d, v, tipo);
        // A surface resistance of 0 is derived as the inverse of the surface coefficient: 8 gives
        // 1/8 = 0.125. A value from the file is kept, and the test for a positive coefficient
        // prevents a division by zero.
        if (tipo.resistenza_termica_sup_interna == 0 && tipo.adduttanza_interna > 0)
            tipo.resistenza_termica_sup_interna = 1 / tipo.adduttanza_interna;
        if (tipo.resistenza_termica_sup_esterna == 0 && tipo.adduttanza_esterna > 0)
            tipo.resistenza_termica_sup_esterna = 1 / tipo.adduttanza_esterna;
        // Layers and windows follow the type's own fields, because LeggiSerramenti needs nserr
        // from them.
        LeggiStrati(d, v, tipo, n);
        LeggiSerramenti(d, v, tipo, n);
    }
}

void LeggiStruttureDisperdenti(Progetto& p, DocumentoLetto& d)
{
    SvuotaLista(p.StruttureDisperdenti);
    LeggiElenco(d, ElencoDi(p, p.StruttureDisperdenti), p.StruttureDisperdenti,
                [&d](const pugi::xml_node& v, StrutturaEdilizia& s) {
                    LeggiVoce(d, v, s);
                    // A negative w is raised to 0, so -2.5 is stored as 0.
                    if (s.w < 0)
                        s.w = 0;
                });
}

void LeggiPontiTipo(Progetto& p, DocumentoLetto& d)
{
    SvuotaLista(p.PontiTermiciTipo);
    // Inside the lambda, p is the bridge type being filled and hides the project p.
    LeggiElenco(d, ElencoDi(p, p.PontiTermiciTipo), p.PontiTermiciTipo,
                [&d](const pugi::xml_node& v, PonteTermicoTipo& p) { LeggiVoce(d, v, p); });
}

void LeggiPontiDisperdenti(Progetto& p, DocumentoLetto& d)
{
    SvuotaLista(p.PontiTermiciDisperdenti);
    LeggiElenco(d, ElencoDi(p, p.PontiTermiciDisperdenti), p.PontiTermiciDisperdenti,
                [&d](const pugi::xml_node& v, PonteTermico& p) { LeggiVoce(d, v, p); });
}

void LeggiImmaginiCatalogo(Progetto& p, DocumentoLetto& d)
{
    // The bridge types' pictures, then the structure types'.
    LeggiImmaginiAccanto(d, p, p.PontiTermiciTipo);
    // Each call visits the project's lists and acts on the one whose array it is given.
    LeggiImmaginiAccanto(d, p, p.StruttureEdilizieTipo);
}

// Must run after the header and the structure types are read, as it tests the version from one and
// the fields of the other.
void MigraStruttureTipo(Progetto& p)
{
    // A file whose version was not recognised carries 0 and so is migrated too, while exactly 5.02
    // is not.
    if (p.VersioneFileProgetto >= 5.02f)
        return;
    for (int i = 1; i <= MaxStruttureTipo; ++i) {
        const StrutturaEdiliziaTipo& tipo = p.StruttureEdilizieTipo[i];
        // Limited to used slots of type "V" with a positive resistenza_tapparella; the other types
        // stay as read.
        if (InUso(tipo.in_uso) && tipo.tipos == QLatin1String("V") && tipo.resistenza_tapparella > 0)
            AggiornaStrutturaTipo(p, int16_t(i));
    }
}

} // namespace caldavia::lettura

// The DXF reader: the BLOCKS section and the entity records (their groups
// by kind in DxfLetturaGruppi.cpp).
#include "drawing/dxf/DxfLetturaGruppi.h"
#include "drawing/modello/DrawkelGruppiLetti.h"
#include "drawing/modello/DrawkelTipi.h"

#include <algorithm>

namespace caldavia {

namespace {

// Array inserts larger than this in either direction are cut to it.
constexpr int16_t kMassimoSchiera = 1000;
// An entity kept as read keeps at most this many groups; one with more (no
// drawing has it) is not kept.
constexpr size_t kMassimoGruppiLetti = 1'000'000;

// The kinds whose groups are kept as read: the model does not take them
// apart, and the writer gives them back as they came.
bool TenutaComeLetta(DrawkelEntityKind k) { return DrawkelDescrizione(k).tenuta; }

// The groups of a record the model takes apart that are not kept when the
// model does not hold them: the owner's and the other handles of records
// that a written file renumbers or leaves out, the flag of the records that
// follow (66: the writer sets it from the vertices or attributes it writes),
// and a light polyline's vertex identifiers, which belong to its vertices.
bool Scartato(DrawkelEntityKind k, int codice)
{
    return (codice >= 320 && codice <= 369) || (codice >= 390 && codice <= 399) || codice == 480 || codice == 481 ||
           codice == 66 || (k == DrawkelEntityKind::LwPolyline && codice == 91);
}

// The groups of a sub-record (VERTEX, SEQEND) that the model does not hold,
// as they come: each after the subclass marker of its part, then its
// extended data from the first group 1001; without the handles of other
// records and the groups of 102.
struct RestoSottoRecord {
    std::unique_ptr<DrawkelGruppiLetti> g;
    std::string marcatore, tenuto;
    bool marcatori = false, dati = false, dentro102 = false;

    void Prendi(int codice, std::string_view valore, const QString& testo)
    {
        dati = dati || codice == 1001;
        if (!dati) {
            if (codice == 102) {
                dentro102 = valore.starts_with('{');
                return;
            }
            if (dentro102)
                return;
            if (codice == 100) {
                marcatori = true;
                marcatore.assign(valore);
                return;
            }
            if (Scartato(DrawkelEntityKind::Vertex, codice))
                return;
        }
        if (!g)
            g = std::make_unique<DrawkelGruppiLetti>();
        if (g->gruppi.size() >= kMassimoGruppiLetti)
            return;
        if (!dati && marcatore != tenuto) {
            g->gruppi.push_back({100, QString::fromLatin1(marcatore.data(), qsizetype(marcatore.size()))});
            tenuto = marcatore;
        }
        g->gruppi.push_back({int16_t(codice), testo});
    }
    std::unique_ptr<DrawkelGruppiLetti> Fine()
    {
        if (g) {
            g->Compatta();
            g->r13 = marcatori;
        }
        return std::move(g);
    }
};

} // namespace

// ---- BLOCKS ---------------------------------------------------------------------------------------------

bool DxfLettore::LeggiBlocchi(const QString& filtro)
{
    while (Gruppo()) {
        if (codice_ != 0)
            continue;
        if (Trim() == "ENDSEC")
            return true;
        if (Trim() == "BLOCK" && !leggiBlocco(filtro))
            return false;
    }
    return false;
}

bool DxfLettore::leggiBlocco(const QString& filtro)
{
    auto blocco = std::make_shared<DrawkelBlock>();
    d.Block = blocco;
    if (!leggiRecord([&](int codice) {
            switch (codice) {
            case 1:
                blocco->SetXref(TestoTrim());
                break;
            case 2:
                blocco->SetBlockName(TestoTrim());
                break;
            case 8:
                blocco->SetLayerName(TestoTrim());
                break;
            case 70:
                blocco->SetFlag(Corto());
                break;
            case 10:
                blocco->SetX0(Reale());
                break;
            case 20:
                blocco->SetY0(Reale());
                break;
            case 30:
                blocco->SetZ0(Reale());
                break;
            case 5:
                blocco->SetHandle(TestoTrim());
                break;
            default:
                break;
            }
        }))
        return false;

    const Fine fine = leggiEntitaIn(blocco->Entities, true);
    if (fine == Fine::Dati)
        return false;
    if (fine == Fine::Endblk &&
        !leggiRecord([&](int codice) {
            if (codice == 5)
                blocco->SetEndBlockHandle(TestoTrim());
        }))
        return false;

    // "$MODEL_SPACE" and "$PAPER_SPACE..." of old files take the "*" names.
    QString nome = blocco->BlockName();
    if (nome.size() > 5 && nome.startsWith(QLatin1Char('$')) &&
        (nome.mid(1, 5) == QLatin1String("PAPER") || nome.mid(1, 5) == QLatin1String("MODEL"))) {
        nome[0] = QLatin1Char('*');
        blocco->SetBlockName(nome);
    }
    if (nome.isEmpty())
        return true;
    if (d.BlockExists(nome)) {
        Errore(701, QStringLiteral("Block already exists"));
        return true;
    }
    if (filtro.isEmpty() || filtro == nome) {
        try {
            d.Blocks.Add(blocco, nome);
        } catch (const DrawkelCollectionError&) {
            return true;
        }
    }
    if (auto record = d.BlockRecords.FindName(nome)) {
        d.BlockRecord = std::move(record);
        return true;
    }
    auto record = std::make_shared<DrawkelBlockRecord>();
    record->SetBlockName(nome);
    d.BlockRecord = record;
    try {
        d.BlockRecords.Add(record, nome);
    } catch (const DrawkelCollectionError&) {
    }
    return true;
}

bool DxfLettore::LeggiEntitaInBlocco(DrawkelBlock& blocco)
{
    return leggiEntitaIn(blocco.Entities, true) == Fine::Endsec;
}

bool DxfLettore::LeggiEntita() { return leggiEntitaIn(d.Entities, false) == Fine::Endsec; }

// ---- Entity records ------------------------------------------------------------------------------------------

void DxfLettore::assicuraLayer(uint32_t nome)
{
    if (nome == 0 || nome == ultimoLayer_)
        return;
    ultimoLayer_ = nome;
    if (!layerNoti_.insert(nome).second)
        return;
    const QString& testo = DrawkelNomi::Testo(nome);
    if (d.LayerExists(testo))
        return;
    QString lineType;
    if (d.CurrentLineType.compare(QLatin1String("BYLAYER"), Qt::CaseInsensitive) != 0)
        lineType = d.CurrentLineType;
    else if (!d.LineTypes.IsEmpty())
        lineType = d.LineTypes.First()->LineTypeName();
    try {
        d.AddLayer(testo, 7, lineType);
    } catch (const DrawkelCollectionError&) {
    }
}

bool DxfLettore::leggiVertice(DrawkelEntity& polilinea)
{
    DrawkelVertex v;
    v.SetColor(-1);
    v.Setg40(DrawkelWidthNotGiven);
    v.Setg41(DrawkelWidthNotGiven);
    RestoSottoRecord resto;
    const bool completo = leggiRecord([&](int codice) {
        if (resto.dati)
            return resto.Prendi(codice, Trim(), Testo());
        switch (codice) {
        case 8:
            v.SetLayerNameId(NomeId());
            break;
        case 62:
            v.SetColor(Lungo());
            break;
        case 10:
            v.SetX0(Reale());
            break;
        case 20:
            v.SetY0(Reale());
            break;
        case 30:
            v.SetZ0(Reale());
            break;
        case 40:
            v.Setg40(Singolo());
            break;
        case 41:
            v.Setg41(Singolo());
            break;
        case 42:
            v.Setg42(Singolo());
            break;
        case 70:
            v.Setg70(Intero());
            break;
        case 71:
            v.Setg71(Intero());
            break;
        case 72:
            v.Setg72(Intero());
            break;
        case 73:
            v.Setg73(Intero());
            break;
        case 74:
            v.Setg74(Intero());
            break;
        case 50:
            v.Setg50(Singolo());
            break;
        case 5:
            v.SetHandleCodice(Handle());
            break;
        default:
            resto.Prendi(codice, Trim(), Testo());
            break;
        }
    });
    if (!completo)
        return false;
    v.SetGruppiNonTenuti(resto.Fine());
    polilinea.Vertexes().Add(v);
    return true;
}

uint64_t DxfLettore::Handle()
{
    const std::string_view t = Trim();
    for (const char c : t)
        if (static_cast<unsigned char>(c) >= 0x80)
            return DrawkelHandle::DaTesto(TestoTrim());
    return DrawkelHandle::DaByte(t);
}

DxfLettore::Fine DxfLettore::leggiEntitaIn(DrawkelCollection<DrawkelEntity>& entita, bool modoBlocco)
{
    using K = DrawkelEntityKind;
    std::shared_ptr<DrawkelEntity> corrente;
    DxfEntitaInLettura s;
    DrawkelEntity*& e = s.e;
    K& tipo = s.tipo;
    // The groups of an entity kept as read, and whether a subclass marker was among them.
    std::unique_ptr<DrawkelGruppiLetti> letti;
    bool marcatori = false;
    // Of a kind the model takes apart: the groups it does not hold, the
    // subclass marker of the part being read and the one they last went under.
    bool modellata = false, attributo = false;
    std::unique_ptr<DrawkelGruppiLetti> resto;
    std::string marcatore, marcatoreTenuto;
    auto tieni = [&] {
        if (!resto)
            resto = std::make_unique<DrawkelGruppiLetti>();
        if (resto->gruppi.size() >= kMassimoGruppiLetti)
            return;
        if (!s.datiEstesi && marcatore != marcatoreTenuto) {
            resto->gruppi.push_back({100, QString::fromLatin1(marcatore.data(), qsizetype(marcatore.size()))});
            marcatoreTenuto = marcatore;
        }
        resto->gruppi.push_back({int16_t(codice_), Testo()});
    };

    auto chiudi = [&] {
        if (!corrente)
            return;
        if (tipo == K::Polyline && (e->g70() & (16 | 64))) {
            // A mesh's sizes cannot exceed the vertices it has.
            const int32_t n = e->Vertexes().Count();
            if (e->g71() > n)
                e->Setg71(int16_t(std::min(n, 32767)));
            if (e->g72() > n)
                e->Setg72(int16_t(std::min(n, 32767)));
        } else if (tipo == K::Insert) {
            if (e->g70() > kMassimoSchiera)
                e->Setg70(kMassimoSchiera);
            if (e->g71() > kMassimoSchiera)
                e->Setg71(kMassimoSchiera);
        }
        if (letti) {
            letti->Compatta();
            letti->r13 = marcatori;
            // An R12 viewport's view, which its extended data hold, is the
            // model's as a later version's groups 12, 22 and 45 are.
            double altezza = 0, x = 0, y = 0;
            if (tipo == K::Viewport && !marcatori && DrawkelVistaR12(*letti, altezza, x, y)) {
                e->Setg45(altezza);
                e->SetX2(x);
                e->SetY2(y);
            }
            letti->geometria = DrawkelGeometriaLetta(*e);
            e->SetGruppiLetti(std::move(letti));
        }
        if (resto) {
            resto->Compatta();
            resto->r13 = marcatori;
            resto->geometria = DrawkelGeometriaLetta(*e);
            e->SetGruppiNonTenuti(std::move(resto));
        }
        if (tipo != K::SeqEnd) {
            entita.Add(std::move(corrente));
        } else if (!entita.IsEmpty() && entita.Last()->Kind() == K::Attrib) {
            // The sequence end of a run of attributes goes with its last one:
            // its handle (as a polyline's, from version 14), its layer, line
            // type and colour and the groups not held.
            DrawkelEntity& ultimo = *entita.Last();
            if (ultimo.SeqEndHandle().isEmpty() && d.DrawingVersion >= 14)
                ultimo.SetSeqEndHandle(e->Handle());
            auto fine = std::make_unique<DrawkelGruppiLetti>();
            fine->gruppi.push_back({8, e->LayerName()});
            if (!e->LineType().isEmpty())
                fine->gruppi.push_back({6, e->LineType()});
            if (e->Color() >= 0)
                fine->gruppi.push_back({62, QString::number(e->Color())});
            if (DrawkelGruppiLetti* propri = e->GruppiNonTenuti())
                fine->gruppi.insert(fine->gruppi.end(), propri->gruppi.begin(), propri->gruppi.end());
            fine->r13 = marcatori;
            fine->Compatta();
            ultimo.SetGruppiFineSequenza(std::move(fine));
        }
        corrente.reset();
        letti.reset();
        resto.reset();
        marcatore.clear();
        marcatoreTenuto.clear();
        s = DxfEntitaInLettura();
    };

    while (Gruppo()) {
        Progresso();
        if (codice_ == 0) {
            const std::string_view t = Trim();
            if (corrente && tipo == K::Polyline) {
                if (t == "VERTEX") {
                    if (!leggiVertice(*e))
                        return Fine::Dati;
                    continue;
                }
                if (t == "SEQEND") {
                    // Its layer is the polyline's.
                    RestoSottoRecord fine;
                    if (!leggiRecord([&](int codice) {
                            if (codice == 5 && !fine.dati) {
                                if (d.DrawingVersion >= 14)
                                    e->SetSeqEndHandleCodice(Handle());
                            } else if (codice != 8 || fine.dati) {
                                fine.Prendi(codice, Trim(), Testo());
                            }
                        }))
                        return Fine::Dati;
                    e->SetGruppiFineSequenza(fine.Fine());
                    chiudi();
                    continue;
                }
            }
            chiudi();
            if (t == "ENDSEC") {
                if (modoBlocco)
                    Rimetti();
                return Fine::Endsec;
            }
            if (t == "ENDBLK") {
                if (modoBlocco)
                    return Fine::Endblk;
                // An ENDBLK out of place is passed over with its groups.
                if (!leggiRecord([](int) {}))
                    return Fine::Dati;
                continue;
            }
            if (!insieme_)
                insieme_ = DrawkelInsiemeEntita::Nuovo();
            corrente = insieme_->Nuova();
            e = corrente.get();
            e->SetColor(-1);
            e->SetEntityTypeId(nomiTipo_.Id(t, codifica_, false, true));
            tipo = e->Kind();
            attributo = tipo == K::Attrib || tipo == K::Attdef;
            modellata = !TenutaComeLetta(tipo);
            marcatori = false;
            if (!modellata) {
                letti = std::make_unique<DrawkelGruppiLetti>();
            } else if (tipo == K::Insert) {
                // The scales a file leaves out are 1.
                e->Setg41(1);
                e->Setg42(1);
                e->Setg43(1);
            }
            if (tipo == K::LwPolyline)
                s.vertici = &e->Vertexes();
            continue;
        }
        if (!e)
            continue;
        if (letti) {
            if (letti->gruppi.size() >= kMassimoGruppiLetti) {
                letti.reset();
            } else {
                letti->gruppi.push_back({int16_t(codice_), Testo()});
                marcatori = marcatori || codice_ == 100;
            }
        }
        if (modellata) {
            // The extended data, and the embedded object of an MTEXT (its
            // columns) or of an attribute (its lines), are kept as read.
            s.datiEstesi = s.datiEstesi || codice_ == 1001;
            if (!s.datiEstesi && (tipo == K::MText || attributo) && codice_ == 101)
                s.incorporato = true;
            if (s.datiEstesi || ((tipo == K::MText || attributo) && s.incorporato)) {
                tieni();
                continue;
            }
            if (codice_ == 102) {
                s.dentro102 = Trim().starts_with('{');
                continue;
            }
            if (s.dentro102)
                continue;
            if (codice_ == 100) {
                marcatori = true;
                marcatore.assign(Trim());
                continue;
            }
            // From the 2007 format (AutoCAD 2008's multiline attributes) an
            // attribute's own part holds its kind of lines (71), a flag (72),
            // its version and its lock (280), not the text's generation flags
            // and alignment of the same codes; an earlier file that puts
            // these in that part, as the reference's table lists them, means
            // the text's.
            if (attributo && d.DrawingVersion >= 2007 && (codice_ == 71 || codice_ == 72 || codice_ == 280) &&
                (marcatore == "AcDbAttribute" || marcatore == "AcDbAttributeDefinition")) {
                tieni();
                continue;
            }
        }
        if (codice_ == 8) {
            // The layer (not of an MTEXT's embedded object), made when the
            // drawing has none of its name.
            if ((tipo == K::MText || attributo) && s.incorporato)
                continue;
            e->SetLayerNameId(NomeId());
            if (tipo != K::Vertex)
                assicuraLayer(e->LayerNameId());
            continue;
        }
        if (!DxfGruppoEntita(*this, s) && modellata && !Scartato(tipo, codice_))
            tieni();
    }
    // The data ended: a record still in progress is lost.
    return Fine::Dati;
}

} // namespace caldavia

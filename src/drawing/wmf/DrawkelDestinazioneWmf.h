/*
 * Lets code that draws through the base interface record a metafile in memory. The selected pen,
 * brush, text colour and drawing mode are kept in plain members, and the state queries answer from
 * these directly. The remaining state sits behind an opaque pointer, and Metafile() hands out the
 * bytes of what was drawn.
 */
#pragma once
#include "drawing/resa/DrawkelDestinazione.h"

#include <QByteArray>
#include <QSize>
#include <memory>
#include <optional>

namespace caldavia {

// A Windows metafile of the calls (the standard 18-byte header and its
// records), for SalvaMetafilePiazzabile. Coordinates beyond the 16-bit range
// are clipped away.
class DrawkelDestinazioneWmf : public DrawkelDestinazione {
public:
    explicit DrawkelDestinazioneWmf(QSize dimensione, double dpi = 96);
    // Defined out of line because Dati is incomplete in this header: the unique_ptr needs the full
    // type at the point where it deletes it.
    ~DrawkelDestinazioneWmf() override;
    // The metafile's bytes (header, records, end record).
    QByteArray Metafile() const;

    QSize Dimensione() const override { return dimensione_; }
    double PixelPerPolliceX() const override { return dpi_; }
    double PixelPerPolliceY() const override { return dpi_; }
    bool EMetafile() const override { return true; }

    void SelezionaPenna(const DrawkelPenna& penna) override;
    DrawkelPenna Penna() const override { return penna_; }
    void SelezionaPennello(std::optional<int32_t> coloreSolido) override;
    std::optional<int32_t> Pennello() const override { return pennello_; }
    void SelezionaCarattere(const DrawkelRichiestaCarattere& richiesta) override;
    void ColoreTesto(int32_t colore) override;
    int32_t ColoreDelTesto() const override { return coloreTesto_; }
    void Allineamento(int flags) override;
    void ModoDisegno(int rop) override;
    int ModoDelDisegno() const override { return rop_; }
    void Ritaglio(const std::optional<QRect>& rettangolo) override;

    void Segmenti(const QLine* segmenti, size_t n) override;
    void Poligono(const QPoint* punti, size_t n) override;
    void Ellisse(const QRect& rettangolo) override;
    void Punto(int x, int y, int32_t colore) override;
    void Testo(int x, int y, const QString& testo) override;
    void TestoInRiquadro(const QRect& rettangolo, const QString& testo, double passo) override;
    void Immagine(const QImage& immagine, const QRect& rettangolo) override;
    void Pulisci(int32_t colore) override;

private:
    struct Dati;
    std::unique_ptr<Dati> d_;
    QSize dimensione_;
    double dpi_;
    DrawkelPenna penna_;
    std::optional<int32_t> pennello_;
    DrawkelRichiestaCarattere carattere_;
    // The queries return these members as they are, so the initialisers are what a caller reads
    // before its first selection: text colour 0 and drawing mode 13, with the brush above still
    // empty.
    int32_t coloreTesto_ = 0;
    int allineamento_ = 0;
    int rop_ = 13;
};

} // namespace caldavia

#include "lineprinter.h"

#include "cupsjob.h"
#include "twips.h"

#include "core/format.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Columns across the printable width at the most: a wide line printer's line.
constexpr int kColumnsAcross = 132;
// How far a text too long for its room is condensed before it is cut. At 70 % of its width bold
// 8 pt still reads well, and a 40-character item in title case fits the coupon list's Item room.
constexpr qreal kNarrowest = 0.70;

// Lays lines out on the pages of a paint device; what the device is, and how it starts, is the
// backend's. The pages are painted only at endDoc(): Qt hands a begun print job to the printer
// when it ends, abandoned or not, so a document left unfinished must never have begun.
class PaintedPrinter : public LinePrinter {
public:
    void setFont(const QString& family, qreal pointSize, bool bold) override
    {
        m_font = designFont(family, pointSize, bold);
        m_fontIndex.reset();
    }

    Status printAt(int column, const QString& text) override
    {
        if (Status opened = open(); !opened)
            return opened;
        if (!m_lineStarted)
            startLine();
        const qreal x = (qMax(1, column) - 1) * columnWidth();
        // A control character would paint as a box or move what follows it.
        const QString shown = cellText(text);
        // Out of column order: the text follows the one before, one blank apart, in its room.
        if (!m_line.empty() && x <= m_line.back().x) {
            m_line.back().text += QLatin1Char(' ') + shown;
            return Status::success();
        }
        m_line.push_back({x, m_y + fontMetrics().ascent(), shown, fontIndex()});
        return Status::success();
    }

    Status endLine() override
    {
        if (Status opened = open(); !opened)
            return opened;
        if (!m_lineStarted)
            startLine();
        placeLine();
        m_y += fontMetrics().lineSpacing();
        m_lineStarted = false;
        return Status::success();
    }

    Status emptyLine() override
    {
        if (Status opened = open(); !opened)
            return opened;
        if (m_lineStarted)
            (void)endLine();
        return endLine();
    }

    Status newPage() override
    {
        if (Status opened = open(); !opened)
            return opened;
        if (m_lineStarted)
            (void)endLine();
        turnPage();
        return Status::success();
    }

    Status endDoc() override
    {
        if (!m_error.isEmpty()) {
            // The next document tries the printer afresh.
            const QString error = m_error;
            m_error.clear();
            return Status::failure(error);
        }
        if (!m_device)
            return available(); // nothing was printed, so nothing to release
        placeLine();            // a line left open is printed as it stands
        const Status painted = paint();
        finishDevice();
        m_device = nullptr;
        m_pages.clear();
        m_fonts.clear();
        m_fontIndex.reset();
        return painted;
    }

protected:
    PaintedPrinter() { m_font = designFont(QStringLiteral("Arial"), 8); }

    // Makes the device for a new document, or hands back why it can't.
    virtual Result<QPagedPaintDevice*> openDevice() = 0;
    virtual QString failedToStart() const = 0;
    // Readies the device for painting the pages.
    virtual bool startDevice() { return true; }
    virtual void finishDevice() {}
    virtual Status available() const { return Status::success(); }
    // Whether all of the ended document got where it goes.
    virtual Status finished() { return Status::success(); }

private:
    // A text of the line being built, at its column's place, in device pixels.
    struct Pending {
        qreal x;
        qreal baseline;
        QString text;
        int font;
    };
    // One text placed on a page, in device pixels; scale < 1 paints it condensed.
    struct Piece {
        QPointF at;
        QString text;
        int font;
        qreal scale;
    };
    struct UsedFont {
        QFont font;
        QFontMetricsF metrics; // on the device
    };
    struct Fitted {
        QString text;
        qreal scale = 1;
    };

    Status open()
    {
        if (!m_error.isEmpty())
            return Status::failure(m_error);
        if (m_device)
            return Status::success();
        Result<QPagedPaintDevice*> device = openDevice();
        if (!device) {
            m_error = device.error();
            return Status::failure(m_error);
        }
        m_device = *device;
        m_pages.assign(1, {});
        m_fonts.clear();
        m_fontIndex.reset();
        m_line.clear();
        m_y = 0;
        m_lineStarted = false;
        return Status::success();
    }

    Status paint()
    {
        QPainter painter;
        if (!startDevice() || !painter.begin(m_device))
            return Failure(failedToStart());
        painter.setPen(Qt::black);
        int font = -1;
        for (std::size_t page = 0; page < m_pages.size(); ++page) {
            if (page > 0 && !m_device->newPage()) {
                painter.end();
                return Status::failure(
                    QStringLiteral("The printer failed on page %1. The document was not printed "
                                   "whole.")
                        .arg(page + 1));
            }
            for (const Piece& piece : m_pages[page]) {
                if (piece.font != font) {
                    font = piece.font;
                    painter.setFont(m_fonts[static_cast<std::size_t>(font)].font);
                }
                if (piece.scale < 1) {
                    // The same glyphs, narrower: no other face is asked for.
                    painter.save();
                    painter.translate(piece.at);
                    painter.scale(piece.scale, 1);
                    painter.drawText(QPointF(), piece.text);
                    painter.restore();
                } else {
                    painter.drawText(piece.at, piece.text);
                }
            }
        }
        if (!painter.end())
            return Status::failure(QStringLiteral("The printer could not finish the document."));
        return finished();
    }

    // Each text of the ended line gets the room from its column to the next text's column, a
    // blank short of it so that words never touch, or to the printable width; a text too long for
    // its room is condensed, and cut only past kNarrowest, so it never moves the texts after it.
    void placeLine()
    {
        for (std::size_t i = 0; i < m_line.size(); ++i) {
            const Pending& pending = m_line[i];
            const QFontMetricsF& metrics = m_fonts[static_cast<std::size_t>(pending.font)].metrics;
            const qreal end = i + 1 < m_line.size()
                                  ? m_line[i + 1].x - metrics.horizontalAdvance(QLatin1Char(' '))
                                  : qreal(m_device->width()); // the printable width, in pixels
            Fitted fitted = fit(pending.text, end - pending.x, metrics);
            if (!fitted.text.isEmpty())
                m_pages.back().push_back({QPointF(pending.x, pending.baseline),
                                          std::move(fitted.text), pending.font, fitted.scale});
        }
        m_line.clear();
    }

    static Fitted fit(QString text, qreal room, const QFontMetricsF& metrics)
    {
        // Trailing blanks paint nothing and take no room.
        qsizetype length = text.size();
        while (length > 0 && text.at(length - 1).isSpace())
            --length;
        text.truncate(length);
        if (text.isEmpty() || room <= 0)
            return {};
        const qreal width = metrics.horizontalAdvance(text);
        if (width <= room)
            return {text, 1};
        if (width * kNarrowest <= room)
            return {text, room / width};
        // The longest start, in whole characters, that fits at the narrowest.
        std::vector<qsizetype> ends;
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
        for (qsizetype at = graphemes.toNextBoundary(); at > 0 && at < text.size();
             at = graphemes.toNextBoundary())
            ends.push_back(at);
        const auto fits = [&](qsizetype end) {
            return metrics.horizontalAdvance(text.left(end)) * kNarrowest <= room;
        };
        const auto past = std::partition_point(ends.begin(), ends.end(), fits);
        if (past == ends.begin())
            return {};
        text.truncate(*(past - 1));
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        return {text, kNarrowest};
    }

    // Half the font's size, so that the lists' last columns and what follows them fit inside the
    // printable width of A4 and Letter; narrower only on a page too narrow for that.
    qreal columnWidth() const
    {
        const qreal em = m_font.pointSizeF() * m_device->logicalDpiX() / 72.0;
        return std::min(em / 2, qreal(m_device->width()) / kColumnsAcross);
    }

    const QFontMetricsF& fontMetrics()
    {
        return m_fonts[static_cast<std::size_t>(fontIndex())].metrics;
    }

    int fontIndex()
    {
        if (!m_fontIndex) {
            m_fontIndex = static_cast<int>(m_fonts.size());
            m_fonts.push_back({m_font, QFontMetricsF(m_font, m_device)});
        }
        return *m_fontIndex;
    }

    // A line that would pass the page's bottom goes on a new page.
    void startLine()
    {
        const qreal height = fontMetrics().lineSpacing();
        if (m_y > 0 && m_y + height > m_device->height()) // the printable height, in pixels
            turnPage();
        m_lineStarted = true;
    }

    void turnPage()
    {
        m_pages.emplace_back();
        m_y = 0;
    }

    QFont m_font;
    std::optional<int> m_fontIndex; // of m_font in m_fonts, once it is used
    std::vector<UsedFont> m_fonts;
    std::vector<std::vector<Piece>> m_pages;
    std::vector<Pending> m_line; // laid out when the line ends, its last text's room then known
    QPagedPaintDevice* m_device = nullptr;
    QString m_error;
    qreal m_y = 0;
    bool m_lineStarted = false;
};

// The default printer, through the print server's library, so that a job the server did not take
// is known: the pages are made as a PDF in memory, on the printer's own paper and margins, and
// sent to it as one job when the document ends.
class DefaultPrinter : public PaintedPrinter {
public:
    explicit DefaultPrinter(std::chrono::milliseconds bound) : m_bound(bound) {}

protected:
    Result<QPagedPaintDevice*> openDevice() override
    {
        m_job = std::make_unique<CupsJob>(m_bound);
        Result<QPageLayout> page = m_job->findPrinter();
        if (!page) {
            m_job.reset();
            return Failure(page.error());
        }
        m_writer = std::make_unique<QPdfWriter>(&m_document);
        m_writer->setPageLayout(*page);
        return static_cast<QPagedPaintDevice*>(m_writer.get());
    }

    QString failedToStart() const override
    {
        return QStringLiteral("The printer \"%1\" could not start printing. Nothing was printed.")
            .arg(m_job ? m_job->printerName() : QString());
    }

    bool startDevice() override
    {
        return m_document.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }

    Status finished() override
    {
        return m_job->submit(m_document.data(), QCoreApplication::applicationName());
    }

    void finishDevice() override
    {
        m_writer.reset();
        m_document.close();
        m_document.setData(QByteArray());
        m_job.reset();
    }

    Status available() const override { return CupsJob(m_bound).findPrinter().status(); }

private:
    std::chrono::milliseconds m_bound;
    std::unique_ptr<CupsJob> m_job;
    QBuffer m_document;
    std::unique_ptr<QPdfWriter> m_writer;
};

class PdfPrinter : public PaintedPrinter {
public:
    PdfPrinter(const QString& path, const QPageLayout& layout) : m_path(path), m_layout(layout) {}

protected:
    Result<QPagedPaintDevice*> openDevice() override
    {
        // A file of our own, opened only when the pages are painted: the writer says nothing of
        // a write that failed.
        m_file.setFileName(m_path);
        m_writer = std::make_unique<QPdfWriter>(&m_file);
        m_writer->setCreator(QStringLiteral("line printer"));
        m_writer->setPageLayout(m_layout);
        return static_cast<QPagedPaintDevice*>(m_writer.get());
    }

    QString failedToStart() const override
    {
        return QStringLiteral("The file \"%1\" could not be written. Nothing was printed.")
            .arg(m_path);
    }

    bool startDevice() override { return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate); }

    Status finished() override
    {
        if (!m_file.flush() || m_file.error() != QFileDevice::NoError)
            return Status::failure(
                QStringLiteral("The file \"%1\" could not be written whole.").arg(m_path));
        return Status::success();
    }

    void finishDevice() override
    {
        m_writer.reset();
        m_file.close();
    }

private:
    QString m_path;
    QPageLayout m_layout;
    QFile m_file;
    std::unique_ptr<QPdfWriter> m_writer;
};

} // namespace

std::unique_ptr<LinePrinter> makeDefaultPrinter()
{
    return makeDefaultPrinter(std::chrono::seconds(15));
}

std::unique_ptr<LinePrinter> makeDefaultPrinter(std::chrono::milliseconds bound)
{
    return std::make_unique<DefaultPrinter>(bound);
}

std::unique_ptr<LinePrinter> makePdfPrinter(const QString& path, const QPageLayout& layout)
{
    return std::make_unique<PdfPrinter>(path, layout);
}

std::unique_ptr<LinePrinter> makePdfPrinter(const QString& path)
{
    return makePdfPrinter(path, QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                            QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
}

// --- RecordingPrinter

void RecordingPrinter::setFont(const QString& family, qreal pointSize, bool bold)
{
    m_font = QStringLiteral("%1 %2%3").arg(family, QString::number(pointSize),
                                           bold ? QStringLiteral(" bold") : QString());
}

Status RecordingPrinter::printAt(int column, const QString& text)
{
    m_ended = false;
    m_started = true;
    const int at = qMax(1, column) - 1;
    if (at >= m_line.size())
        m_line += QString(at - m_line.size(), QLatin1Char(' '));
    else if (!m_line.isEmpty())
        m_line += QLatin1Char(' ');
    m_line += text;
    return Status::success();
}

Status RecordingPrinter::endLine()
{
    m_ended = false;
    m_lines.append(m_line);
    m_line.clear();
    m_started = false;
    return Status::success();
}

Status RecordingPrinter::emptyLine()
{
    if (m_started)
        (void)endLine();
    return endLine();
}

Status RecordingPrinter::newPage()
{
    if (m_started)
        (void)endLine();
    m_ended = false;
    m_lines.append(QStringLiteral("\f"));
    return Status::success();
}

Status RecordingPrinter::endDoc()
{
    if (m_started)
        (void)endLine();
    m_ended = true;
    return Status::success();
}

QStringList RecordingPrinter::lines() const
{
    return m_lines;
}

int RecordingPrinter::pages() const
{
    if (m_lines.isEmpty())
        return 0;
    return static_cast<int>(m_lines.count(QStringLiteral("\f"))) + 1;
}

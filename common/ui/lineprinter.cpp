#include "lineprinter.h"

#include "twips.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// Lays lines out on the pages of a paint device; what the device is, and how it starts, is the
// backend's. The document is kept until endDoc() and painted then in one go, so that a run
// dropped or failing on the way sends nothing: a print engine can't take back what it was given.
class PaintedPrinter : public LinePrinter {
public:
    void setFont(const QString& family, qreal pointSize, bool bold) override
    {
        m_font = designFont(family, pointSize, bold);
        if (!m_ops.isEmpty())
            keep(Op::Font, int(m_fonts.size()));
        m_fonts.append(m_font);
    }

    Status printAt(int column, const QString& text) override
    {
        if (Status started = begin(); !started)
            return started;
        keep(Op::Text, column, text);
        m_lineStarted = true;
        return Status::success();
    }

    Status endLine() override
    {
        if (Status started = begin(); !started)
            return started;
        keep(Op::EndLine);
        m_lineStarted = false;
        return Status::success();
    }

    Status emptyLine() override
    {
        if (Status started = begin(); !started)
            return started;
        if (m_lineStarted)
            keep(Op::EndLine);
        keep(Op::EndLine);
        m_lineStarted = false;
        return Status::success();
    }

    Status newPage() override
    {
        if (Status started = begin(); !started)
            return started;
        if (m_lineStarted)
            keep(Op::EndLine);
        keep(Op::NewPage);
        m_lineStarted = false;
        return Status::success();
    }

    Status endDoc() override
    {
        if (!m_error.isEmpty()) {
            // The next document tries the printer afresh.
            const QString error = m_error;
            clear();
            return Status::failure(error);
        }
        if (!m_started)
            return available(); // nothing was printed, so nothing to release
        const Status painted = paint();
        clear();
        return painted;
    }

    void abortDoc() override { clear(); }

protected:
    PaintedPrinter()
    {
        m_font = designFont(QStringLiteral("Arial"), 8);
        m_fonts.append(m_font);
    }

    // Makes the device for a new document, or hands back why it can't.
    virtual Result<QPagedPaintDevice*> openDevice() = 0;
    virtual QString failedToStart() const = 0;
    virtual void finishDevice() {}
    virtual Status available() const { return Status::success(); }

private:
    struct Op {
        enum Kind : quint8 { Text, EndLine, NewPage, Font } kind;
        int column = 0; // a text's column; a font's index
        QString text;
    };

    void keep(Op::Kind kind, int column = 0, const QString& text = QString())
    {
        m_ops.append(Op{kind, column, text});
    }

    Status begin()
    {
        if (!m_error.isEmpty())
            return Status::failure(m_error);
        if (m_started)
            return Status::success();
        if (Status ready = available(); !ready) {
            m_error = ready.error();
            return ready;
        }
        m_started = true;
        // The document starts in the font that was set last.
        m_startFont = m_fonts.size() - 1;
        return Status::success();
    }

    void clear()
    {
        m_ops.clear();
        m_fonts = {m_font};
        m_error.clear();
        m_started = false;
        m_lineStarted = false;
    }

    Status paint()
    {
        Result<QPagedPaintDevice*> device = openDevice();
        if (!device)
            return device.status();
        QPainter painter;
        if (!painter.begin(*device)) {
            finishDevice();
            return Status::failure(failedToStart());
        }
        Layout layout{painter, **device, m_fonts.at(m_startFont)};
        Status done = Status::success();
        for (const Op& op : std::as_const(m_ops)) {
            switch (op.kind) {
            case Op::Text:
                layout.text(op.column, op.text);
                break;
            case Op::EndLine:
                layout.endLine();
                break;
            case Op::NewPage:
                if (!layout.turnPage())
                    done =
                        Status::failure(QStringLiteral("The printer could not start a new page."));
                break;
            case Op::Font:
                layout.setFont(m_fonts.at(op.column));
                break;
            }
            if (!done)
                break;
        }
        const bool finished = painter.end();
        finishDevice();
        if (!done)
            return done;
        if (!finished)
            return Status::failure(QStringLiteral("The printer could not finish the document."));
        return Status::success();
    }

    // Where the lines go on the device's pages.
    struct Layout {
        QPainter& painter;
        QPagedPaintDevice& device;
        QFont font;
        qreal y = 0;
        qreal lineEnd = 0;
        bool lineStarted = false;

        Layout(QPainter& p, QPagedPaintDevice& d, const QFont& f) : painter(p), device(d), font(f)
        {
            painter.setFont(font);
            painter.setPen(Qt::black);
        }

        void setFont(const QFont& next)
        {
            font = next;
            painter.setFont(font);
        }

        void text(int column, const QString& text)
        {
            if (!lineStarted)
                startLine();
            const QFontMetricsF metrics(font, &device);
            qreal x = (qMax(1, column) - 1) * metrics.averageCharWidth();
            // A text that would run over the one before it goes after it, one blank apart.
            if (x < lineEnd)
                x = lineEnd + metrics.horizontalAdvance(QLatin1Char(' '));
            painter.drawText(QPointF(x, y + metrics.ascent()), text);
            lineEnd = x + metrics.horizontalAdvance(text);
        }

        void endLine()
        {
            if (!lineStarted)
                startLine();
            y += QFontMetricsF(font, &device).lineSpacing();
            lineStarted = false;
            lineEnd = 0;
        }

        // A line that would pass the page's bottom goes on a new page.
        void startLine()
        {
            const qreal height = QFontMetricsF(font, &device).lineSpacing();
            if (y > 0 && y + height > device.height()) // the printable area, in device pixels
                (void)turnPage();
            lineStarted = true;
        }

        bool turnPage()
        {
            y = 0;
            lineEnd = 0;
            return device.newPage();
        }
    };

    QFont m_font;         // the font set last
    QList<QFont> m_fonts; // the fonts the document uses, by index
    qsizetype m_startFont = 0;
    QList<Op> m_ops;
    QString m_error;
    bool m_started = false;
    bool m_lineStarted = false;
};

class DefaultPrinter : public PaintedPrinter {
protected:
    Result<QPagedPaintDevice*> openDevice() override
    {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        // Without a printer QPrinter quietly turns into a PDF writer with no file.
        if (info.isNull())
            return Status::failure(noPrinter());
        m_name = info.printerName();
        m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        if (!m_printer->isValid()) {
            m_printer.reset();
            return Status::failure(failedToStart());
        }
        return static_cast<QPagedPaintDevice*>(m_printer.get());
    }

    QString failedToStart() const override
    {
        return QStringLiteral("The printer \"%1\" could not start printing. Nothing was printed.")
            .arg(m_name);
    }

    void finishDevice() override { m_printer.reset(); }
    Status available() const override
    {
        return QPrinterInfo::defaultPrinter().isNull() ? Status::failure(noPrinter())
                                                       : Status::success();
    }

private:
    static QString noPrinter()
    {
        return QStringLiteral("No printer is set up. Nothing was printed.");
    }
    std::unique_ptr<QPrinter> m_printer;
    QString m_name;
};

class PdfPrinter : public PaintedPrinter {
public:
    explicit PdfPrinter(const QString& path) : m_path(path) {}

protected:
    Result<QPagedPaintDevice*> openDevice() override
    {
        m_writer = std::make_unique<QPdfWriter>(m_path);
        m_writer->setCreator(QStringLiteral("line printer"));
        m_writer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                            QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
        return static_cast<QPagedPaintDevice*>(m_writer.get());
    }

    QString failedToStart() const override
    {
        return QStringLiteral("The file \"%1\" could not be written. Nothing was printed.")
            .arg(m_path);
    }

    void finishDevice() override { m_writer.reset(); }

private:
    QString m_path;
    std::unique_ptr<QPdfWriter> m_writer;
};

} // namespace

std::unique_ptr<LinePrinter> makeDefaultPrinter()
{
    return std::make_unique<DefaultPrinter>();
}

std::unique_ptr<LinePrinter> makePdfPrinter(const QString& path)
{
    return std::make_unique<PdfPrinter>(path);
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

void RecordingPrinter::abortDoc()
{
    m_line.clear();
    m_started = false;
    m_ended = false;
    m_aborted = true;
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

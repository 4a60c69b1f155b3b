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
// backend's. A document begins with its first output and ends with endDoc().
class PaintedPrinter : public LinePrinter {
public:
    void setFont(const QString& family, qreal pointSize, bool bold) override
    {
        m_font = designFont(family, pointSize, bold);
        if (m_painter.isActive())
            m_painter.setFont(m_font);
    }

    Status printAt(int column, const QString& text) override
    {
        if (Status started = begin(); !started)
            return started;
        if (!m_lineStarted)
            startLine();
        const QFontMetricsF metrics(m_font, m_device);
        qreal x = (qMax(1, column) - 1) * metrics.averageCharWidth();
        // A text that would run over the one before it goes after it, one blank apart.
        if (x < m_lineEnd)
            x = m_lineEnd + metrics.horizontalAdvance(QLatin1Char(' '));
        m_painter.drawText(QPointF(x, m_y + metrics.ascent()), text);
        m_lineEnd = x + metrics.horizontalAdvance(text);
        return Status::success();
    }

    Status endLine() override
    {
        if (Status started = begin(); !started)
            return started;
        if (!m_lineStarted)
            startLine();
        m_y += QFontMetricsF(m_font, m_device).lineSpacing();
        m_lineStarted = false;
        m_lineEnd = 0;
        return Status::success();
    }

    Status emptyLine() override
    {
        if (Status started = begin(); !started)
            return started;
        if (m_lineStarted) {
            if (Status ended = endLine(); !ended)
                return ended;
        }
        return endLine();
    }

    Status newPage() override
    {
        if (Status started = begin(); !started)
            return started;
        if (m_lineStarted) {
            if (Status ended = endLine(); !ended)
                return ended;
        }
        return turnPage();
    }

    Status endDoc() override
    {
        if (!m_error.isEmpty()) {
            // The next document tries the printer afresh.
            const QString error = m_error;
            m_error.clear();
            return Status::failure(error);
        }
        if (!m_painter.isActive())
            return available(); // nothing was printed, so nothing to release
        const bool finished = m_painter.end();
        finishDevice();
        m_device = nullptr;
        m_y = 0;
        m_lineEnd = 0;
        m_lineStarted = false;
        if (!finished)
            return Status::failure(QStringLiteral("The printer could not finish the document."));
        return Status::success();
    }

protected:
    PaintedPrinter() { m_font = designFont(QStringLiteral("Arial"), 8); }
    ~PaintedPrinter() override
    {
        if (m_painter.isActive())
            m_painter.end();
    }

    // Makes the device for a new document, or hands back why it can't.
    virtual Result<QPagedPaintDevice*> openDevice() = 0;
    virtual QString failedToStart() const = 0;
    virtual void finishDevice() {}
    virtual Status available() const { return Status::success(); }

private:
    Status begin()
    {
        if (!m_error.isEmpty())
            return Status::failure(m_error);
        if (m_painter.isActive())
            return Status::success();
        Result<QPagedPaintDevice*> device = openDevice();
        if (!device) {
            m_error = device.error();
            return Status::failure(m_error);
        }
        m_device = *device;
        if (!m_painter.begin(m_device)) {
            finishDevice();
            m_device = nullptr;
            m_error = failedToStart();
            return Status::failure(m_error);
        }
        m_painter.setFont(m_font);
        m_painter.setPen(Qt::black);
        m_y = 0;
        m_lineEnd = 0;
        m_lineStarted = false;
        return Status::success();
    }

    // A line that would pass the page's bottom goes on a new page.
    void startLine()
    {
        const qreal height = QFontMetricsF(m_font, m_device).lineSpacing();
        if (m_y > 0 && m_y + height > pageHeight())
            (void)turnPage();
        m_lineStarted = true;
    }

    Status turnPage()
    {
        if (!m_device->newPage())
            return Status::failure(QStringLiteral("The printer could not start a new page."));
        m_y = 0;
        m_lineEnd = 0;
        return Status::success();
    }

    qreal pageHeight() const
    {
        return m_device->height(); // the printable area, in device pixels
    }

    QFont m_font;
    QPainter m_painter;
    QPagedPaintDevice* m_device = nullptr;
    QString m_error;
    qreal m_y = 0;
    qreal m_lineEnd = 0;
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

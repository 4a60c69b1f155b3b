#pragma once

#include "core/result.h"

#include <QString>
#include <QStringList>

#include <memory>

// Text printed line by line from character columns (1 is the left margin; a column is the
// font's average character width). Printing starts with the first output and ends with endDoc(),
// which releases the document to the printer. Nothing is printed when the printer can't start.
class LinePrinter {
public:
    virtual ~LinePrinter() = default;

    virtual void setFont(const QString& family, qreal pointSize, bool bold) = 0;
    // Text from a column, the line going on; a number printed as a number gets a blank first.
    virtual Status printAt(int column, const QString& text) = 0;
    Status printNumberAt(int column, const QString& digits)
    {
        return printAt(column, QLatin1Char(' ') + digits);
    }
    virtual Status endLine() = 0;
    // An empty line; a line being built is ended first.
    virtual Status emptyLine() = 0;
    virtual Status newPage() = 0;
    virtual Status endDoc() = 0;
    // Drops the document begun: nothing of it reaches the printer. For a run that failed on the
    // way, so that no half list is printed.
    virtual void abortDoc() = 0;
};

// The default printer through Qt's print support; with no printer, or when the printer can't
// start, every call fails with a message and nothing is printed.
std::unique_ptr<LinePrinter> makeDefaultPrinter();
// A PDF into a file, laid out as the default printer would print it.
std::unique_ptr<LinePrinter> makePdfPrinter(const QString& path);

// Keeps what was printed as text: one string a line, "\f" for a new page, columns as blanks.
class RecordingPrinter : public LinePrinter {
public:
    void setFont(const QString& family, qreal pointSize, bool bold) override;
    Status printAt(int column, const QString& text) override;
    Status endLine() override;
    Status emptyLine() override;
    Status newPage() override;
    Status endDoc() override;
    void abortDoc() override;

    QStringList lines() const; // finished lines, pages split by "\f" entries
    QString font() const { return m_font; }
    bool ended() const { return m_ended; }
    bool aborted() const { return m_aborted; }
    int pages() const;

private:
    QStringList m_lines;
    QString m_line;
    QString m_font;
    bool m_ended = false;
    bool m_aborted = false;
    bool m_started = false; // something was placed on the line being built
};

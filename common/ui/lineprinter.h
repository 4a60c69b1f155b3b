#pragma once

#include "core/result.h"

#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

// Text printed line by line from character columns; column 1 is the left margin.
//
// A column is half the font's size wide (4 pt for the lists' bold 8 pt "Arial"), and never wider
// than a 132nd of the printable width. The font's average character width would put column 120
// past the edge of an A4 page; at 4 pt both lists' last pieces, "Coupon" from column 125 and
// "No Exp Date" from column 120, end before 527 pt, inside the printable width of A4 (575 pt at
// the 10 pt margins a printer without a driver gets, 559 pt at a quarter inch) and of Letter
// (592 pt, 576 pt). Narrower pages shrink the column, so the pieces fit down to about 500 pt.
//
// Each text starts at its column, whatever the texts before it hold, so that amounts and dates
// stay in their columns. Its room runs to the next text's column on the line, a blank short of it
// so that words never touch, and for the line's last text to the printable width. A text too long
// for its room is painted narrower, the same glyphs condensed down to 70 % of their width, and past
// that cut after the last whole character that fits: a printed line never wraps and never runs over
// the next text or the page's edge. As the next text's column is known only when it comes, a line
// is laid out when it ends. A text given at or left of the column of the text before it follows
// that text, one blank apart, in its room. A control character prints as a blank.
//
// A document begins with the first output, which fails at once when there is no printer, and ends
// with endDoc(), which lays the pages on the printer and releases them. Until then nothing reaches
// the printer: a document given up before endDoc() is never printed in part. A printer that
// cannot start the document, or fails on one of its pages, makes endDoc() fail.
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
};

// The default printer, on its own paper and margins. No printer, a print server that can't be
// reached or does not answer, or a job the server refuses makes the call that meets it fail with
// a message, and nothing is printed. The waits on the server take 15 seconds at the most in all,
// or the time given.
std::unique_ptr<LinePrinter> makeDefaultPrinter();
std::unique_ptr<LinePrinter> makeDefaultPrinter(std::chrono::milliseconds bound);
// A PDF into a file, on Letter with quarter-inch margins, or on the page given.
std::unique_ptr<LinePrinter> makePdfPrinter(const QString& path);
std::unique_ptr<LinePrinter> makePdfPrinter(const QString& path, const QPageLayout& layout);

// Keeps what was printed as text: one string a line, "\f" for a new page, columns as blanks. A
// text is kept whole: one that reaches a later text's column pushes that text on, one blank after
// it, where paper would fit it to its room.
class RecordingPrinter : public LinePrinter {
public:
    void setFont(const QString& family, qreal pointSize, bool bold) override;
    Status printAt(int column, const QString& text) override;
    Status endLine() override;
    Status emptyLine() override;
    Status newPage() override;
    Status endDoc() override;

    QStringList lines() const; // finished lines, pages split by "\f" entries
    QString font() const { return m_font; }
    bool ended() const { return m_ended; }
    int pages() const;

private:
    QStringList m_lines;
    QString m_line;
    QString m_font;
    bool m_ended = false;
    bool m_started = false; // something was placed on the line being built
};

#pragma once

#include "core/result.h"

#include <QByteArray>
#include <QPageLayout>
#include <QString>

#include <chrono>

// One print job on the default printer, talked through with the print server by the CUPS library
// on a connection of its own. Qt's print support hands a job over and never learns what became of
// it; here a job counts as printed only once the server has said that it took it.
//
// Every wait on the server counts against one bound for the whole job: finding the printer and
// its paper when the document begins, and sending the document when it ends. Laying out and
// painting the pages in between is the program's own time and does not count.
//
// The document goes as one Print-Job request, and the server makes a job only once it has read
// that request whole: a request broken off, by us or by a server that died, leaves no job behind.
// Right before it the printer's state is asked for, so that a server that has stopped is found
// out before anything of the job is written. A server that stops in the moment between that
// answer and reading the job, or dies right after reading it, may still print the job once it
// runs again; the message then says so.
class CupsJob {
public:
    explicit CupsJob(std::chrono::milliseconds bound);

    // The default printer's paper and margins, or why there is nothing to print on.
    Result<QPageLayout> findPrinter();
    // The printer found, for messages.
    const QString& printerName() const { return m_printer; }

    // Sends the finished document (a PDF) to the printer found, with its title for the queue.
    Status submit(const QByteArray& pdf, const QString& title);

private:
    std::chrono::milliseconds m_bound;
    std::chrono::milliseconds m_left; // of the bound, for the waits to come
    QString m_printer;
    QByteArray m_printerUri;
};

#include "cupsjob.h"

#include <QDeadlineTimer>
#include <QMarginsF>
#include <QPageSize>

#include <cups/cups.h>
#include <cups/pwg.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>

using namespace std::chrono_literals;

namespace {

// How often a wait on the server looks at the clock, in seconds.
constexpr double kWaitSlice = 0.1;
// The document goes to the server in pieces of this size.
constexpr qsizetype kPiece = 64 * 1024;

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
struct IppDelete {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
struct DestFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Ipp = std::unique_ptr<ipp_t, IppDelete>;

QString lastError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

// A reason as a sentence of its own.
QString sentence(QString text)
{
    text = text.trimmed();
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

QString serverName()
{
    return QString::fromUtf8(cupsServer());
}

// A server named by a local socket, or by this machine's own name or address (a port may follow).
bool onThisMachine(const QString& server)
{
    if (server.startsWith(QLatin1Char('/')))
        return true;
    QString host = server;
    if (host.count(QLatin1Char(':')) == 1)
        host.truncate(host.indexOf(QLatin1Char(':')));
    host.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
           host == QLatin1String("127.0.0.1") || host == QLatin1String("::1");
}

// One sitting with the print server: a connection of our own, each of whose waits ends when the
// job's time is up. The time it takes is taken off the job's.
class Conversation {
public:
    // `left` of the job's `whole` time, which messages name.
    Conversation(std::chrono::milliseconds& left, std::chrono::milliseconds whole)
        : m_left(left), m_whole(whole), m_deadline(left)
    {
    }
    ~Conversation()
    {
        m_left = std::max(0ms, std::chrono::milliseconds(m_deadline.remainingTime()));
    }
    Conversation(const Conversation&) = delete;
    Conversation& operator=(const Conversation&) = delete;

    bool connect()
    {
        const qint64 msec = m_deadline.remainingTime();
        if (msec <= 0) {
            m_expired = true;
            return false;
        }
        m_http.reset(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                  static_cast<int>(msec), nullptr));
        if (!m_http) {
            m_expired = m_deadline.hasExpired();
            return false;
        }
        httpSetTimeout(m_http.get(), kWaitSlice, &Conversation::keepWaiting, this);
        return true;
    }

    http_t* http() const { return m_http.get(); }
    bool expired() const { return m_expired; }

    // The answer to a request, which may itself be a refusal; or why there was none.
    Result<Ipp> ask(ipp_t* request, const char* resource)
    {
        Ipp answer(cupsDoRequest(m_http.get(), request, resource));
        if (!answer)
            return Failure(noAnswer());
        return answer;
    }

    // Why a request got no answer of the server's; the document was sent whole, or none of it.
    QString noAnswer(bool documentSent = false) const
    {
        const QString server = serverName();
        if (m_expired)
            return documentSent
                       ? QStringLiteral("The print server \"%1\" stopped answering once the "
                                        "document had been sent to it: it may still print it when "
                                        "it answers again.")
                             .arg(server)
                       : QStringLiteral("The print server \"%1\" did not answer within %2. "
                                        "Nothing was printed.")
                             .arg(server, bound());
        const http_status_t status = httpGetStatus(m_http.get());
        if (status >= HTTP_STATUS_BAD_REQUEST)
            return QStringLiteral("The print server \"%1\" refused the request (%2). Nothing was "
                                  "printed.")
                .arg(server, QString::fromUtf8(httpStatus(status)));
        const int error = httpError(m_http.get());
        const QString why = error ? QString::fromLocal8Bit(std::strerror(error)) : lastError();
        return documentSent ? QStringLiteral("The print server \"%1\" broke off the connection "
                                             "once the document had been sent to it (%2): it may "
                                             "still print it when it runs again.")
                                  .arg(server, why)
                            : QStringLiteral("The print server \"%1\" broke off the connection "
                                             "(%2). Nothing was printed.")
                                  .arg(server, why);
    }

    QString unreachable() const
    {
        if (m_expired)
            return noAnswer();
        const QString server = serverName();
        // The library says "Host is down" of a local socket that is missing or that no one
        // listens on, and of this machine when nothing listens: either way no server runs there.
        if (onThisMachine(server))
            return QStringLiteral("The print server \"%1\" can't be reached: no print server is "
                                  "running there. Nothing was printed.")
                .arg(server);
        return QStringLiteral("The print server \"%1\" can't be reached (%2). Nothing was printed.")
            .arg(server, lastError());
    }

private:
    static int keepWaiting(http_t*, void* data)
    {
        auto* self = static_cast<Conversation*>(data);
        if (!self->m_deadline.hasExpired())
            return 1;
        self->m_expired = true;
        return 0;
    }

    QString bound() const
    {
        const qint64 seconds = (m_whole.count() + 999) / 1000;
        return seconds == 1 ? QStringLiteral("1 second")
                            : QStringLiteral("%1 seconds").arg(seconds);
    }

    std::chrono::milliseconds& m_left;
    std::chrono::milliseconds m_whole;
    QDeadlineTimer m_deadline;
    std::unique_ptr<http_t, HttpClose> m_http;
    bool m_expired = false;
};

// A request about the printer at `uri`, from this user.
Ipp printerRequest(ipp_op_t operation, const char* uri)
{
    Ipp request(ippNewRequest(operation));
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    return request;
}

QByteArray resourceOf(const QByteArray& uri)
{
    char scheme[32], user[256], host[256], resource[1024];
    int port = 0;
    if (httpSeparateURI(HTTP_URI_CODING_ALL, uri.constData(), scheme, sizeof scheme, user,
                        sizeof user, host, sizeof host, &port, resource,
                        sizeof resource) < HTTP_URI_STATUS_OK)
        return QByteArrayLiteral("/");
    return resource;
}

bool refused(ipp_t* answer)
{
    return ippGetStatusCode(answer) >= IPP_STATUS_REDIRECTION_OTHER_SITE;
}

std::optional<int> integer(ipp_t* collection, const char* name)
{
    ipp_attribute_t* attribute = ippFindAttribute(collection, name, IPP_TAG_INTEGER);
    if (!attribute)
        return std::nullopt;
    return ippGetInteger(attribute, 0);
}

// The paper the printer uses by default, with its margins. A printer without a driver says
// nothing of either and gets what Qt gives it: A4 with 10 pt margins.
QPageLayout pageOf(ipp_t* attributes)
{
    const QMarginsF plain(10, 10, 10, 10);
    QPageSize paper(QPageSize::A4);
    QMarginsF margins = plain;
    QPageLayout::Unit unit = QPageLayout::Point;
    // Sizes and margins come in hundredths of a millimetre.
    const auto mm = [](int hundredths) { return hundredths / 100.0; };
    ipp_attribute_t* media =
        ippFindAttribute(attributes, "media-col-default", IPP_TAG_BEGIN_COLLECTION);
    ipp_t* col = media ? ippGetCollection(media, 0) : nullptr;
    ipp_attribute_t* sizeAttribute =
        col ? ippFindAttribute(col, "media-size", IPP_TAG_BEGIN_COLLECTION) : nullptr;
    ipp_t* size = sizeAttribute ? ippGetCollection(sizeAttribute, 0) : nullptr;
    const std::optional<int> width = size ? integer(size, "x-dimension") : std::nullopt;
    const std::optional<int> length = size ? integer(size, "y-dimension") : std::nullopt;
    if (width > 0 && length > 0) {
        paper = QPageSize(QSizeF(mm(*width), mm(*length)), QPageSize::Millimeter, QString(),
                          QPageSize::FuzzyMatch);
        const std::optional<int> left = integer(col, "media-left-margin");
        const std::optional<int> top = integer(col, "media-top-margin");
        const std::optional<int> right = integer(col, "media-right-margin");
        const std::optional<int> bottom = integer(col, "media-bottom-margin");
        if (left && top && right && bottom) {
            margins = QMarginsF(mm(*left), mm(*top), mm(*right), mm(*bottom));
            unit = QPageLayout::Millimeter;
        }
    } else if (ipp_attribute_t* name =
                   ippFindAttribute(attributes, "media-default", IPP_TAG_ZERO)) {
        const char* keyword = ippGetString(name, 0, nullptr);
        if (const pwg_media_t* pwg = keyword ? pwgMediaForPWG(keyword) : nullptr)
            paper = QPageSize(QSizeF(mm(pwg->width), mm(pwg->length)), QPageSize::Millimeter,
                              QString(), QPageSize::FuzzyMatch);
    }
    QPageLayout layout(paper, QPageLayout::Portrait, QMarginsF(), unit);
    // Margins the page can't hold are no margins the printer meant.
    if (!layout.setMargins(margins))
        layout = QPageLayout(paper, QPageLayout::Portrait, plain, QPageLayout::Point);
    return layout;
}

// Why there is no default printer: none at all, or none chosen among those there are.
QString noDefault(Conversation& conversation)
{
    Ipp request(ippNewRequest(IPP_OP_CUPS_GET_PRINTERS));
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-name");
    ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "limit", 1);
    const Result<Ipp> printers = conversation.ask(request.release(), "/");
    if (!printers)
        return printers.error();
    if (ippFindAttribute(printers->get(), "printer-name", IPP_TAG_NAME))
        return QStringLiteral("A printer is set up, but none is chosen as the default printer. "
                              "Nothing was printed.");
    return QStringLiteral("No printer is set up. Nothing was printed.");
}

// A password asked for by the server is never typed here: the program has no one to ask.
const char* noPassword(const char*, http_t*, const char*, const char*, void*)
{
    return nullptr;
}

} // namespace

CupsJob::CupsJob(std::chrono::milliseconds bound) : m_bound(bound), m_left(bound)
{
    cupsSetPasswordCB2(&noPassword, nullptr);
}

Result<QPageLayout> CupsJob::findPrinter()
{
    Conversation conversation(m_left, m_bound);
    if (!conversation.connect())
        return Failure(conversation.unreachable());
    // The user's choice (LPDEST, PRINTER, lpoptions) first, as every CUPS program does, then the
    // server's.
    const std::unique_ptr<cups_dest_t, DestFree> dest(
        cupsGetNamedDest(conversation.http(), nullptr, nullptr));
    if (!dest) {
        if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
            return Failure(noDefault(conversation));
        if (cupsLastError() >= IPP_STATUS_REDIRECTION_OTHER_SITE &&
            httpGetStatus(conversation.http()) == HTTP_STATUS_OK)
            return Failure(QStringLiteral("The print server \"%1\" could not name the default "
                                          "printer: %2 Nothing was printed.")
                               .arg(serverName(), sentence(lastError())));
        return Failure(conversation.noAnswer());
    }
    m_printer = QString::fromUtf8(dest->name);
    if (const char* uris =
            cupsGetOption("printer-uri-supported", dest->num_options, dest->options)) {
        m_printerUri = QByteArray(uris).split(',').constFirst(); // a list when there are several
    } else {
        char made[1024];
        httpAssembleURIf(HTTP_URI_CODING_ALL, made, sizeof made, "ipp", nullptr, "localhost", 0,
                         "/printers/%s", dest->name);
        m_printerUri = made;
    }

    Ipp request = printerRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, m_printerUri.constData());
    static const char* const paper[] = {"media-col-default", "media-default"};
    ippAddStrings(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(paper)), nullptr, paper);
    const Result<Ipp> answer =
        conversation.ask(request.release(), resourceOf(m_printerUri).constData());
    if (!answer)
        return Failure(answer.error());
    if (refused(answer->get()))
        return Failure(QStringLiteral("The printer \"%1\" could not be asked for its paper: %2 "
                                      "Nothing was printed.")
                           .arg(m_printer, sentence(lastError())));
    return pageOf(answer->get());
}

Status CupsJob::submit(const QByteArray& pdf, const QString& title)
{
    Conversation conversation(m_left, m_bound);
    if (!conversation.connect())
        return Failure(conversation.unreachable());
    const QByteArray resource = resourceOf(m_printerUri);

    // Something cheap that needs an answer, before anything of the job is written: a server that
    // has stopped would read a job left in its socket when it runs again, and print it.
    Ipp state = printerRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, m_printerUri.constData());
    ippAddString(state.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-state");
    const Result<Ipp> answer = conversation.ask(state.release(), resource.constData());
    if (!answer)
        return Failure(answer.error());
    if (refused(answer->get()))
        return Failure(QStringLiteral("The printer \"%1\" refused the job: %2 Nothing was printed.")
                           .arg(m_printer, sentence(lastError())));

    Ipp job = printerRequest(IPP_OP_PRINT_JOB, m_printerUri.constData());
    ippAddString(job.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr,
                 title.toUtf8().constData());
    ippAddString(job.get(), IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
                 "application/pdf");
    http_t* http = conversation.http();
    // The length of the whole request goes ahead of it: the server knows a request cut short.
    http_status_t status = cupsSendRequest(http, job.get(), resource.constData(),
                                           ippLength(job.get()) + static_cast<size_t>(pdf.size()));
    qsizetype sent = 0;
    while (status == HTTP_STATUS_CONTINUE && sent < pdf.size()) {
        const qsizetype piece = std::min(kPiece, pdf.size() - sent);
        status = cupsWriteRequestData(http, pdf.constData() + sent, static_cast<size_t>(piece));
        if (status == HTTP_STATUS_CONTINUE)
            sent += piece;
    }
    Ipp response;
    if (status == HTTP_STATUS_CONTINUE || status == HTTP_STATUS_OK)
        response.reset(cupsGetResponse(http, resource.constData()));
    if (!response)
        return Failure(conversation.noAnswer(sent == pdf.size()));
    if (refused(response.get()))
        return Failure(QStringLiteral("The printer \"%1\" refused the job: %2 Nothing was printed.")
                           .arg(m_printer, sentence(lastError())));
    return Status::success();
}

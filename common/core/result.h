#pragma once

#include <QString>

#include <optional>
#include <utility>

// Core code never shows a message: it hands the text of what went wrong back to the window.

// A failure on its way back: becomes a failed Status or a failed Result of any type. It is the
// only way into a failed Result, so a Status that may have succeeded never turns into a Result
// with neither a value nor an error.
class [[nodiscard]] Failure {
public:
    explicit Failure(QString error)
        : m_error(error.isEmpty() ? QStringLiteral("Unknown error") : std::move(error))
    {
    }
    const QString& error() const { return m_error; }

private:
    QString m_error;
};

class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Failure failure) : m_error(failure.error()) {}
    static Status success() { return {}; }
    static Status failure(QString error) { return Failure(std::move(error)); }

    bool ok() const { return m_error.isEmpty(); }
    explicit operator bool() const { return ok(); }
    const QString& error() const { return m_error; }

private:
    QString m_error;
};

template <typename T> class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Failure failure) : m_error(failure.error()) {}
    static Result failure(QString error) { return Failure(std::move(error)); }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const QString& error() const { return m_error; }
    Status status() const { return ok() ? Status::success() : Status::failure(m_error); }

    T& value() { return *m_value; }
    const T& value() const { return *m_value; }
    T& operator*() { return *m_value; }
    const T& operator*() const { return *m_value; }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }

private:
    std::optional<T> m_value;
    QString m_error;
};

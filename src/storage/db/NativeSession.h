// A session and its cursors on one open SQLCipher handle: '?' parameters
// bound by type, columns read back as Values.
#pragma once

#include "storage/db/HandlePool.h"
#include "storage/db/Provider.h"

#include <functional>
#include <memory>

namespace db::native {

class NativeSession final : public Session {
public:
    // release receives the handle at close, with every statement finalized.
    using Release = std::function<void(OpenHandle)>;

    NativeSession(OpenHandle handle, Release release);
    ~NativeSession() override;
    NativeSession(const NativeSession&) = delete;
    NativeSession& operator=(const NativeSession&) = delete;

    void execute(const QString& sql, const Params& params) override;
    std::unique_ptr<RowCursor> query(const QString& sql, const Params& params) override;
    // The row id of this session's last insert; 0 before its first.
    qint64 lastInsertId() override;
    // Finalizes the statements of open cursors (they then report the session
    // closed) and hands the handle back.
    void close() override;

    struct Core; // the handle and the cursors open on it

private:
    std::shared_ptr<Core> core_;
    OpenHandle handle_;
    Release release_;
    qint64 lastInsertId_ = 0;
};

} // namespace db::native

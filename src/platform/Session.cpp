// The session manager's requests through Qt.
#include "platform/Session.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace torvane::platform {

LogoutRequest::~LogoutRequest() = default;

#if QT_CONFIG(sessionmanager)
namespace {

class QtLogoutRequest final : public LogoutRequest {
public:
    explicit QtLogoutRequest(QSessionManager& manager) : manager_(manager) {}
    bool allowsInteraction() override { return manager_.allowsInteraction(); }
    void cancel() override { manager_.cancel(); }

private:
    QSessionManager& manager_;
};

}  // namespace

void OnLogoutRequest(QObject* context, std::function<void(LogoutRequest&)> handle) {
    // Direct: the manager is handed by reference and answered before the signal returns.
    QObject::connect(
        qGuiApp, &QGuiApplication::commitDataRequest, context,
        [handle = std::move(handle)](QSessionManager& manager) {
            QtLogoutRequest request(manager);
            handle(request);
        },
        Qt::DirectConnection);
}
#else
void OnLogoutRequest(QObject*, std::function<void(LogoutRequest&)>) {}
#endif

}  // namespace torvane::platform

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "channel/base/LoginResult.h"
#include "platform/ui/Button.h"

namespace base {
class TimerSource;
}

// The channel SDK's floating button: one shared button over the game, half
// hidden at a screen edge. The player drags it anywhere; on release it docks at
// the edge it was dropped near, or stays free where it was dropped. A tap opens
// the account centre full screen. It also runs the play-time upload: after each
// login the player's play time goes to the channel server every 120 s; when the
// server answers that the day's limit is reached, the upload stops and the
// play-time limit view covers the game. Main queue.
class HVJHelperBtn : public ui::Button {
public:
    static constexpr double kUploadInterval = 120;
    static constexpr double kWidth = 60;
    static constexpr double kHeight = 90;
    static constexpr double kEdge = 60;
    static constexpr double kDockedAlpha = 0.5;
    static constexpr char kLogoutMessage[] = "注销";
    static constexpr char kLogoutCode[] = "-9";

    enum Direction { kLeft = 0, kTop = 1, kRight = 2, kBottom = 3, kNone = 4 };

    // The instance, made on first use on the top window.
    static std::shared_ptr<HVJHelperBtn> shared();
    static void show();
    static void hide();

    // The login window's failure block (message, code), used for the account
    // centre's logout, and the login that started the upload.
    void setFailedBlock(std::function<void(const std::string&, const std::string&)> block) {
        FailedBlock = std::move(block);
    }
    void setLoginData(const LoginResult& data) { loginData = data; }
    // Starts the play-time upload; a running upload is cancelled first.
    void startTimer();
    // Cancels the play-time upload (the game's or the account centre's logout).
    void stopTimer();
    bool isTimerRunning() const;

    // A tap or the end of a drag.
    void endDo();
    void touchesMoved(const ui::Touch& touch) override;
    // Opens the account centre full screen.
    void doShowHelperVC();
    // The snap for the current centre.
    int checkingDirection() const;
    void startAnimation(int direction);
    void starMoveToCenter(ui::Point point);
    void recordScreenStatus();
    void moveWhenTouchToChangesStatus();
    void setStatus(int value);

    double keyWindowWidth = 0;
    double keyWindowHeight = 0;
    int status = 0;
    int btnAnimations = kNone;
    int screenFlag = 0;
    bool isMoving = false;
    int touchCount = 0;

private:
    HVJHelperBtn();
    void setDockedLook(const char* image, ui::EdgeInsets insets);

    std::shared_ptr<base::TimerSource> timer;
    std::function<void(const std::string&, const std::string&)> FailedBlock;
    std::optional<LoginResult> loginData;
};

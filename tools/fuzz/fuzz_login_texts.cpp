// libFuzzer target: the texts the login road reads from outside. The first byte picks the
// reader: the registration service's reply (as the HTTP client hands it over, a failed
// transfer when the byte's high bit is set), the recent zones of the settings (and the
// text a login writes back), an announcement line cut to its width, a character name cut
// into the create command. Invariants: a cut changes no decoded character and the pieces give
// the text back; the written recent zones read back as the zone first, each zone once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "AnnounceComponent.h"
#include "CCTextRaster.h"
#include "CCHttpResponse.h"
#include "CreateUserComponent.h"
#include "GameState.h"
#include "LoginZones.h"
#include "RegisteHttpService.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
    case 0: {
        // A login under way: a success stores nothing, so no settings are written.
        GameState::instance()->setState(GameState::STATE_FLSERVER);
        int code = -1;
        if (RegisteHttpService::readCode(text, code) && (code < 0 || code >= RegisteHttpService::kCodeCount))
            std::abort();
        auto* request = new cocos2d::extension::CCHttpRequest();
        auto* response = new cocos2d::extension::CCHttpResponse(request);
        response->setSucceed((data[0] & 0x80) == 0);
        std::vector<char> body(text.begin(), text.end());
        response->setResponseData(body);
        response->setErrorBuffer(text.c_str());
        RegisteHttpService::instance()->onHttpRequestCompleted(nullptr, response);
        response->release();
        request->release();
        break;
    }
    case 1: {
        const unsigned zone = size > 2 ? data[1] : 0;
        const std::string written = loginzones::afterLogin(text, zone);
        const std::vector<unsigned> back = loginzones::parseRecent(written);
        if (back.empty() || back.front() != zone)
            std::abort();
        for (size_t i = 0; i < back.size(); ++i)
            for (size_t k = i + 1; k < back.size(); ++k)
                if (back[i] == back[k])
                    std::abort();
        break;
    }
    case 2: {
        // Cutting changes no character: the pieces decode to the text's characters.
        std::string joined;
        std::u32string decoded;
        for (const std::string& piece : AnnounceComponent::wrapLine(text)) {
            joined += piece;
            decoded += cocos2d::TextRaster::decodeUtf8(piece);
        }
        if (joined != text || decoded != cocos2d::TextRaster::decodeUtf8(text))
            std::abort();
        break;
    }
    default: {
        const Cmd::stCreateNewRoleUserCmd cmd = CreateUserComponent::createCommand(text);
        const std::string sent(cmd.name, strnlen(cmd.name, sizeof(cmd.name)));
        if (sent.size() > 32 || text.find('\0') != std::string::npos)
            break;
        const std::u32string all = cocos2d::TextRaster::decodeUtf8(text);
        const std::u32string part = cocos2d::TextRaster::decodeUtf8(sent);
        if (text.compare(0, sent.size(), sent) != 0 || all.compare(0, part.size(), part) != 0)
            std::abort();
        break;
    }
    }
    return 0;
}

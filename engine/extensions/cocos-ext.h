// Umbrella header of the engine extensions (namespace cocos2d::extension).
#ifndef KAV_COCOS_EXT_H
#define KAV_COCOS_EXT_H

#include "CCScale9Sprite.h"
#include "CCControl.h"
#include "CCControlButton.h"
#include "CCEditBox.h"
#include "CCScrollView.h"
#include "CCTableView.h"
#include "CCTableViewCell.h"
#include "CCHttpClient.h"
#include "CCHttpRequest.h"
#include "CCHttpResponse.h"
#include "CocosBuilder.h"
#include "WebSocket.h"

#endif

/*
 * Reads a map file's XML and replaces the single current TDMapData with a new one built from the
 * root's child elements. loadMapData reads the file's bytes and hands them to loadMapDataFromText.
 * Every outcome, success or failure, goes through replaceCurrent, which deletes the previous map,
 * so a pointer from getCurrentMapData is stale after any load. Validity starts from whether five
 * required elements exist, and parse receives the text of nine elements, empty for any that are
 * absent.
 */
#include "MapDataManager.h"

#include <tinyxml2.h>

#include <cstring>

MapDataManager* MapDataManager::sharedDirector()
{
    static MapDataManager* s_instance = new MapDataManager();
    return s_instance;
}

MapDataManager::MapDataManager() : m_current(nullptr)
{
}

MapDataManager::~MapDataManager()
{
    delete m_current;
}

TDMapData* MapDataManager::replaceCurrent(const std::string& name)
{
    delete m_current;
    m_current = new TDMapData();
    m_current->setSourceName(name);
    return m_current;
}

// Searches direct children only and returns the first exact name match; nested elements are not
// found.
tinyxml2::XMLElement* MapDataManager::getXMLElementByName(tinyxml2::XMLElement* element, const char* name)
{
    if (element == nullptr || name == nullptr)
        return nullptr;
    for (tinyxml2::XMLElement* child = element->FirstChildElement(); child != nullptr; child = child->NextSiblingElement())
    {
        if (strcmp(child->Name(), name) == 0)
            return child;
    }
    return nullptr;
}

bool MapDataManager::loadMapData(const std::string& path)
{
    unsigned long size = 0;
    unsigned char* data = cocos2d::CCFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &size);
    if (data == nullptr || size == 0)
    {
        cocos2d::CCLog("[MapDataManager::loadMapData]cannot read %s", path.c_str());
        // data can be non-null with size 0, so it is freed on this path too.
        delete[] data;
        replaceCurrent(path)->setValid(false);
        return false;
    }
    bool ok = loadMapDataFromText(reinterpret_cast<const char*>(data), static_cast<size_t>(size), path);
    delete[] data;
    return ok;
}

bool MapDataManager::loadMapDataFromText(const char* text, size_t size, const std::string& name)
{
    // Whitespace is kept so element text reaches parse unchanged.
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    tinyxml2::XMLElement* root = nullptr;
    if (text != nullptr && size > 0 && doc.Parse(text, size) == tinyxml2::XML_SUCCESS)
        root = doc.FirstChildElement();
    if (root == nullptr)
    {
        cocos2d::CCLog("[MapDataManager::loadMapData]%s is not a map file", name.c_str());
        replaceCurrent(name)->setValid(false);
        return false;
    }

    static const char* const kRequired[] = {"GridType", "sceneObject", "roadPath", "gridBlock", "backgroundImg"};
    // A missing element is logged and marks the map invalid but does not stop loading, so every
    // missing element gets its own log line.
    bool complete = true;
    for (const char* element : kRequired)
    {
        if (getXMLElementByName(root, element) == nullptr)
        {
            cocos2d::CCLog("[MapDataManager::loadMapData]%s lacks %s", name.c_str(), element);
            complete = false;
        }
    }

    auto textOf = [root](const char* element) -> std::string {
        tinyxml2::XMLElement* e = getXMLElementByName(root, element);
        const char* value = e != nullptr ? e->GetText() : nullptr;
        // An absent element, or one without text, gives an empty string.
        return value != nullptr ? std::string(value) : std::string();
    };

    TDMapData* map = replaceCurrent(name);
    map->setValid(complete);
    map->parse(textOf("GridType"), textOf("sceneObject"), textOf("roadPath"), textOf("gridBlock"),
               textOf("backgroundImg"), textOf("gridSize"), textOf("gridNum"), textOf("pkMyHero"),
               textOf("pkEnemyHero"));
    // The result is read after parse rather than taken from complete.
    return map->isValid();
}

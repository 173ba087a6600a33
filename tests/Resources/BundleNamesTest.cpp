// Every file that the sample bundle's own files and the client name is in the built bundle:
// the bundle paths the client code and the main script spell out, the file columns of the
// tables the client reads, the layouts' atlases and fonts, the animation files' images, the
// maps' images, and whatever the effect files name (read with the client's own reader, so
// names resolve as they do in the client). A missing generated piece (a generator the bundle
// target no longer builds) shows here as the names it should have written.
#include "AnimateActionManager.h"
#include "CCBReader.h"
#include "CCEGLView.h"
#include "log_capture.h"

#include <nlohmann/json.hpp>
#include <tinyxml2.h>

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace cocos2d;

namespace
{

const std::string kSource = KAV_SOURCE_DIR;
const std::string kBundle = kSource + "/Resources/";

// Named, but the client goes on without them (and logs nothing when they are missing).
const std::set<std::string> kOptional = {
};

std::vector<std::string> listDir(const std::string& dir, const std::string& suffix, bool wantDirs = false)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str()))
    {
        while (dirent* e = readdir(d))
        {
            const std::string name = e->d_name;
            if (name == "." || name == "..")
                continue;
            const bool isDir = e->d_type == DT_DIR;
            if (wantDirs ? isDir
                         : !isDir && name.size() > suffix.size() &&
                               name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                names.push_back(name);
        }
        closedir(d);
    }
    return names;
}

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> split(const std::string& text, char sep)
{
    std::vector<std::string> parts;
    std::stringstream s(text);
    std::string part;
    while (std::getline(s, part, sep))
        parts.push_back(part);
    return parts;
}

// Who names which bundle files.
class Names
{
public:
    void add(const std::string& path, const std::string& by)
    {
        if (!path.empty())
            m_namedBy[path].insert(by);
    }
    // The names with no file in the bundle, each with who names it.
    std::vector<std::string> missing() const
    {
        std::vector<std::string> out;
        CCFileUtils* files = CCFileUtils::sharedFileUtils();
        for (const auto& [path, by] : m_namedBy)
        {
            if (kOptional.count(path) || files->isFileExist(path))
                continue;
            std::string line = path + " (named by";
            for (const std::string& b : by)
                line += " " + b;
            out.push_back(line + ")");
        }
        return out;
    }
    size_t size() const { return m_namedBy.size(); }
    bool has(const std::string& path) const { return m_namedBy.count(path) != 0; }

private:
    std::map<std::string, std::set<std::string>> m_namedBy;
};

// The bundle's top folders as the source tree and the generators know them: a quoted path
// counts as a bundle name when its first folder is one of these.
const std::set<std::string> kTopFolders = {"animiAssets", "bigmap",  "ccb",         "config",     "data",
                                           "fonts",       "guide",   "itemicon",    "kavir_sysm", "mapDatas",
                                           "mapSource",   "qksdk",   "sceneAssets", "sceneObject", "scripts",
                                           "settings",    "skilleffect", "sound",    "uis",        "warriors"};

// Paths in quotes ("ccb/BOSSbaozha.ccbi", "/config/dod.xml") and folder and file given apart
// to the animation cache ("sceneObject", "comic_loading.xml").
void addQuotedNames(const std::string& file, const std::string& by, Names& names)
{
    static const std::regex path("\"/?(([A-Za-z_]+)/[A-Za-z0-9_./-]+\\.(xml|png|jpg|ccbi|plist|pvr\\.ccz|webp|mp3|fnt|"
                                 "lua|mt|kavdata|mp4|json|ttf|kavir))\"");
    static const std::regex pair("\"([A-Za-z_]+)\",\\s*\"([A-Za-z0-9_.]+\\.xml)\"");
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
    {
        const size_t code = line.find_first_not_of(" \t");
        if (code != std::string::npos && (line.compare(code, 2, "//") == 0 || line.compare(code, 2, "--") == 0))
            continue;
        for (std::sregex_iterator m(line.begin(), line.end(), path), end; m != end; ++m)
            if (kTopFolders.count((*m)[2]))
                names.add((*m)[1], by);
        for (std::sregex_iterator m(line.begin(), line.end(), pair), end; m != end; ++m)
            if (kTopFolders.count((*m)[1]))
                names.add(std::string((*m)[1]) + "/" + std::string((*m)[2]), by);
    }
}

void addSourceTree(const std::string& dir, const std::string& rel, Names& names)
{
    for (const std::string& f : listDir(dir, ".cpp"))
        addQuotedNames(dir + "/" + f, rel + f, names);
    for (const std::string& sub : listDir(dir, "", true))
        addSourceTree(dir + "/" + sub, rel + sub + "/", names);
}

// A sample table's rows as column name -> cell (the first line names the columns; the type and
// title lines follow it).
std::vector<std::map<std::string, std::string>> tableRows(const std::string& table)
{
    std::vector<std::map<std::string, std::string>> rows;
    std::ifstream in(kSource + "/tools/packbuilder/tables/" + table);
    std::string line;
    std::vector<std::string> columns;
    for (int n = 0; std::getline(in, line); ++n)
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (n == 0)
            columns = split(line, '\t');
        if (n < 3 || line.empty())
            continue;
        std::map<std::string, std::string> row;
        const std::vector<std::string> cells = split(line, '\t');
        for (size_t i = 0; i < cells.size() && i < columns.size(); ++i)
            row[columns[i]] = cells[i];
        rows.push_back(row);
    }
    return rows;
}

// The table columns the client makes file names of, as it makes them ("{}" is the cell). Of the
// icons the middle size (rewards, level-up, icon boxes) and the chapter map's round ones.
void addTableNames(Names& names)
{
    struct Column
    {
        const char* table;
        const char* column;
        const char* pattern;
    };
    const Column columns[] = {
        {"heroInfo.txt", "battleAssetId", "warriors/warrior_{}.xml"},
        {"heroInfo.txt", "monsterAssetId", "warriors/monster_{}.xml"},
        {"heroInfo.txt", "portraitId", "skilleffect/hero_{}.pvr.ccz"},
        {"heroInfo.txt", "middleIconId", "itemicon/{}.webp"},
        {"item.txt", "middleIconId", "itemicon/{}.webp"},
        {"heroInfo.txt", "smallIconId", "itemicon/round_{}.webp"},
        {"item.txt", "smallIconId", "itemicon/round_{}.webp"},
        {"heroInfo.txt", "quality", "itemicon/img_item_round_{}.webp"},
        {"item.txt", "quality", "itemicon/img_item_round_{}.webp"},
        {"monsterInfo.txt", "assetId", "warriors/warrior_{}.xml"},
        {"skillData.txt", "speechImage", "skilleffect/{}.pvr.ccz"},
        {"newPlayerGuide.txt", "picture", "guide/{}.rgba.jpg"},
    };
    for (const Column& c : columns)
    {
        const std::vector<std::map<std::string, std::string>> rows = tableRows(c.table);
        ASSERT_FALSE(rows.empty()) << c.table;
        ASSERT_TRUE(rows.front().count(c.column)) << c.table << " has no column " << c.column;
        for (const auto& row : rows)
        {
            const std::string cell = row.at(c.column);
            if (cell.empty() || cell == "0")
                continue;
            std::string path = c.pattern;
            path.replace(path.find("{}"), 2, cell);
            names.add(path, std::string(c.table) + ":" + c.column);
        }
    }
    // The sound table's rows that the skills and the guide play (its other rows, and the heroes'
    // voices, name sounds nothing plays yet).
    std::map<std::string, std::string> sounds;
    for (const auto& row : tableRows("sound.txt"))
        sounds[row.at("id")] = row.at("fileName");
    const Column plays[] = {{"skillData.txt", "effectSoundId", ""},
                            {"skillData.txt", "dubSoundId", ""},
                            {"newPlayerGuide.txt", "soundId", ""}};
    for (const Column& c : plays)
        for (const auto& row : tableRows(c.table))
        {
            auto cell = row.find(c.column);
            ASSERT_NE(row.end(), cell) << c.table << " has no column " << c.column;
            if (cell->second.empty() || cell->second == "0")
                continue;
            const std::string by = std::string(c.table) + ":" + c.column;
            auto sound = sounds.find(cell->second);
            if (sound == sounds.end())
                ADD_FAILURE() << by << " plays sound row " << cell->second << ", which sound.txt does not have";
            else
                names.add("sound/" + sound->second, by);
        }
}

// The layouts' atlases (beside the layout) and fonts, with the fonts' page images (beside the font).
void addLayoutNames(Names& names)
{
    std::set<std::string> fonts;
    for (const std::string& f : listDir(kBundle + "uis", ".xml"))
    {
        tinyxml2::XMLDocument doc;
        ASSERT_EQ(tinyxml2::XML_SUCCESS, doc.LoadFile((kBundle + "uis/" + f).c_str())) << f;
        std::vector<tinyxml2::XMLElement*> open = {doc.RootElement()};
        while (!open.empty())
        {
            tinyxml2::XMLElement* e = open.back();
            open.pop_back();
            if (!e)
                continue;
            if (std::string(e->Name()) == "texture" && e->Attribute("image"))
                for (const std::string& image : split(e->Attribute("image"), ','))
                    if (!image.empty())
                        names.add("uis/" + image, "uis/" + f);
            if (const char* font = e->Attribute("fontName"))
            {
                names.add(font, "uis/" + f);
                fonts.insert(font);
            }
            for (tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
                open.push_back(c);
        }
    }
    static const std::regex page("page id=\\d+ file=\"([^\"]+)\"");
    for (const std::string& font : fonts)
    {
        const std::string text = slurp(kBundle + font);
        const std::string folder = font.substr(0, font.rfind('/') + 1);
        for (std::sregex_iterator m(text.begin(), text.end(), page), end; m != end; ++m)
            names.add(folder + std::string((*m)[1]), font);
    }
}

// The images of every animation file in the folders the animation cache reads, beside the file.
void addAnimationNames(Names& names)
{
    for (const char* folder : {"warriors", "sceneObject", "animiAssets"})
        for (const std::string& f : listDir(kBundle + folder, ".xml"))
        {
            const std::string file = std::string(folder) + "/" + f;
            tinyxml2::XMLDocument doc;
            ASSERT_EQ(tinyxml2::XML_SUCCESS, doc.LoadFile((kBundle + file).c_str())) << file;
            const char* images = doc.RootElement()->Attribute("image");
            if (!images)  // an action animation: on the sprite sheet after its timeline
                if (tinyxml2::XMLElement* sheet = doc.RootElement()->FirstChildElement("sheet"))
                    images = sheet->Attribute("image");
            ASSERT_NE(nullptr, images) << file << " names no image";
            for (const std::string& image : split(images, ','))
                names.add(std::string(folder) + "/" + image, file);
        }
}

// The maps' background and block images, in mapSource/.
void addMapNames(Names& names)
{
    for (const std::string& f : listDir(kBundle + "mapDatas", ".mt"))
    {
        const std::string file = "mapDatas/" + f;
        tinyxml2::XMLDocument doc;
        ASSERT_EQ(tinyxml2::XML_SUCCESS, doc.LoadFile((kBundle + file).c_str())) << file;
        auto text = [&](const char* name) {
            tinyxml2::XMLElement* e = doc.RootElement()->FirstChildElement(name);
            return std::string(e && e->GetText() ? e->GetText() : "");
        };
        for (const std::string& image : split(text("backgroundImg"), ','))
            names.add("mapSource/" + image, file);
        for (const std::string& block : split(text("gridBlock"), ':'))
        {
            const std::vector<std::string> parts = split(block, ',');
            if (parts.size() == 3)
                names.add("mapSource/" + parts[2], file);
        }
    }
}

CCEGLView* view()
{
    static CCEGLView* v = CCEGLView::create(64, 64, "bundle names test");
    return v;
}

class BundleNamesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view();
        CCFileUtils::sharedFileUtils()->setDefaultResourceRootPath(kBundle);
        CCPoolManager::sharedPoolManager()->push();
    }
    void TearDown() override { CCPoolManager::sharedPoolManager()->pop(); }
};

TEST_F(BundleNamesTest, EveryNamedFileIsInTheBundle)
{
    Names names;
    addSourceTree(kSource + "/Classes", "Classes/", names);
    addSourceTree(kSource + "/platform/linux", "platform/linux/", names);
    for (const std::string& f : listDir(kBundle + "scripts", ".lua"))
        addQuotedNames(kBundle + "scripts/" + f, "scripts/" + f, names);
    addTableNames(names);
    addLayoutNames(names);
    addAnimationNames(names);
    addMapNames(names);
    // The walk reaches what it should: a name of each kind.
    for (const char* known : {"sceneObject/comic_loading.xml", "ccb/BOSSbaozha.ccbi", "scripts/kavmain.lua",
                              "ccb/script_banner.ccbi", "uis/kav_sample_ui.png", "fonts/kav_sample.fnt",
                              "warriors/warrior_10001.xml", "mapSource/map_1_bg_top.png", "config/dod.xml"})
        EXPECT_TRUE(names.has(known)) << known;
    for (const std::string& m : names.missing())
        ADD_FAILURE() << "missing from the bundle: " << m;
}

// The effect files read as the client reads them (effect nodes through their own loaders, the
// rest with the game's node loaders), each image and file they name loaded from the bundle.
TEST_F(BundleNamesTest, EveryEffectFileReadsWhatItNames)
{
    AnimateActionManager::instance()->init();
    std::vector<std::string> files = listDir(kBundle + "ccb", ".ccbi");
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 10u);
    for (const std::string& f : files)
    {
        const std::string stem = f.substr(0, f.size() - 5);
        std::ifstream in(kSource + "/tools/ccbwriter/effects/" + stem + ".json");
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false, true);
        ASSERT_FALSE(doc.is_discarded()) << "no source for ccb/" << f;
        const std::string cls = doc["root"]["class"];
        const std::string path = "ccb/" + f;
        kavtest::LogCapture log;
        CCNode* node = nullptr;
        if (AnimateActionManager::instance()->hasLoader(cls))
        {
            extension::CCBAnimationManager* timeline = nullptr;
            node = AnimateActionManager::instance()->createAniNode(path.c_str(), cls.c_str(), timeline);
        }
        else
        {
            extension::CCBReader* reader = new extension::CCBReader(AnimateActionManager::instance()->getLoaderLibrary());
            node = reader->readNodeGraphFromFile(path.c_str());
            reader->release();
        }
        EXPECT_NE(nullptr, node) << path;
        for (const std::string& line : kavtest::LogCapture::lines())
            if (line.find("cannot read") != std::string::npos || line.find("cannot load") != std::string::npos ||
                line.find("cannot be read") != std::string::npos)
                ADD_FAILURE() << path << ": " << line;
    }
}

}  // namespace

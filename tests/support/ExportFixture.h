// A program folder of the editor (Textures/Castle.tex with its bitmaps, Landscape.tex,
// Materials/Global.mat) and a game folder holding the game's six level files, its
// Weapon.tex and Blood.bmp, all in a temporary folder; a textured scene on a field
// the game can play; the points of a map.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "editor/export/GameLevel.h"
#include "editor/scene/CadModul.h"
#include "shared/formats/ListFiles.h"
#include "support/FakeForms.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"

namespace quobix::test {

namespace fs = std::filesystem;

// The game's own files, by their path in the game folder.
inline const std::map<std::string, std::string>& GameOriginals() {
    static const std::map<std::string, std::string> files = {
        {"Data/Collission.dat", "1\r\n20\r\n0\r\n30\r\n"},
        {"Data/Size.dat", "0\r\n60\r\n0\r\n70\r\n"},
        {"Data/Startup.dat", "game startup\r\n"},
        {"Objects/Landscape.obj", "0\r\n\"Landscape.tex\"\r\n\"Global.mat\"\r\n"},
        {"Objects/Landscape.lig", "0\r\n"},
        {"Textures/Landscape.tex", "1\r\n\"Grass.bmp\"\r\n"},
        {"Textures/Grass.bmp", "game grass"},
        {"Textures/Weapon.tex", "1\r\n\"Metal.bmp\"\r\n"},
        {"Textures/Blood.bmp", "game blood"},
        {"Objects/Weapon.obj", "game weapon"},
        {"Materials/Global.mat", "0\r\n"},
    };
    return files;
}

class ExportFixture : public ::testing::Test {
  protected:
    ExportFixture() {
        for (const char* sub : {"Objects", "Textures", "Materials"})
            fs::create_directories(program / sub);
        WriteEditorList("Castle.tex", {"Stone.bmp", "Blood.bmp"});
        WriteEditorList("Landscape.tex", {"Grass.bmp", "Stone.bmp"});
        for (const char* bitmap : {"Stone.bmp", "Blood.bmp", "Grass.bmp"})
            ::test::WriteText(program / "Textures" / bitmap, std::string("editor ") + bitmap);
        ::test::WriteText(program / "Materials" / "Global.mat", "0\r\n");
        for (const auto& [path, text] : GameOriginals())
            ::test::WriteText(game / path, text);

        cad->Scene.TexFile = (program / "Textures" / "Castle.tex").string();
        cad->Scene.MatFile = (program / "Materials" / "GLOBAL.MAT").string();
        // A floor of 60 x 70 with the game's places on it, and a lamp.
        AddPoly(*cad, svc, {0, 0, 0}, {0, 0, 70}, {60, 0, 70}, {60, 0, 0}, true, 3);
        cad->Scene.Polys[0].TexIndex = 0;
        cad->Scene.Polys[0].MatIndex = 1;
        AddPoly(*cad, svc, {20, 0, 30}, {20, 4, 30}, {21, 4, 30}, {21, 0, 30}, true, 1);
        cad->Scene.LightCnt = 1;
        cad->Scene.Lights[0].dltType = 3;
        cad->Scene.Lights[0].dvDirection = {0, -1, 0};
        cad->Scene.LightOn[0] = true;
    }

    void WriteEditorList(const std::string& name, const std::vector<std::string>& bitmaps) {
        std::vector<shared::EditorTexture> textures;
        for (const auto& b : bitmaps)
            textures.push_back({b, 0});
        ASSERT_TRUE(shared::WriteEditorTextureList(program / "Textures" / name, textures));
    }

    // A map the game plays as it is: field 0..60 x 0..70, one collision point.
    static MapPoints GoodPoints() {
        MapPoints points;
        points.ColDetPnts = {{20, 0, 30}};
        points.StartUpPos = {D3DVECTOR{30, 0, 40}, D3DVECTOR{10, 0, 20}, D3DVECTOR{50, 0, 50}};
        points.StartUpAngle = {1.57075f, 0};
        points.MapArea = {D3DVECTOR{0, 0, 0}, D3DVECTOR{60, 0, 70}};
        return points;
    }

    std::string Game(const std::string& path) const { return ::test::ReadText(game / path); }
    bool GameHas(const std::string& path) const { return fs::exists(game / path); }

    // Every file of the game folder outside Backup, with its bytes.
    std::map<std::string, std::string> GameFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(game)) {
            const auto relative = fs::relative(entry.path(), game).generic_string();
            if (entry.is_regular_file() && relative.rfind("Backup", 0) != 0)
                files[relative] = ::test::ReadText(entry.path());
        }
        return files;
    }
    std::map<std::string, std::string> Originals() const {
        return {GameOriginals().begin(), GameOriginals().end()};
    }

    ::test::TempFolder root;
    const fs::path program = root / "quobix";
    const fs::path game = root / "bolto";
    FakeUi ui;
    CountingListener app;
    FakeForms forms;
    Services svc{ui, app, program};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
};

}  // namespace quobix::test

#include "editor/export/BoltoMenu.h"
#include "editor/export/ExportChain.h"
#include "editor/export/RestoreBO.h"
#include "editor/export/SaveAsBO.h"
#include "editor/view/ClickActions.h"
#include "shared/formats/LevelFiles.h"

namespace quobix::test {

inline constexpr const char* SuccessMessage =
    "The map has been saved sucessfully in the Bolto file format. To play your level, just "
    "start the Bolto exe as usual.";
inline constexpr const char* RestoredMessage = "The original map was sucessfully restored.";
inline constexpr const char* CountPrompt =
    "How many collision detection points would you like to define (0 means none)?";

// The dialogs and the click actions of the export chain, driven as the user does.
class ExportChainFixture : public ExportFixture {
  protected:
    ExportChainFixture() {
        RegisterExportClickActions(actions, cad->Results, cad->Sel, cad->Click, svc, saveAsBO);
    }

    // What the view does when the user picks a corner at p.
    void PickAt(const D3DVECTOR& p) {
        PntRef ref{-1, 0, 0};
        for (Integer i = 0; i < cad->Scene.PolyCnt && ref.PolyNr < 0; ++i)
            for (int v = 0; v < 6 && ref.PolyNr < 0; ++v) {
                const D3DVERTEX& x = cad->Scene.Polys[i].Vertex[v];
                if (x.x == p.x && x.y == p.y && x.z == p.z)
                    ref = {i, Integer(v / 3), Integer(v % 3)};
            }
        if (ref.PolyNr < 0) {
            AddPoly(*cad, svc, p, {p.x, p.y + 1, p.z}, {p.x + 1, p.y + 1, p.z}, {p.x + 1, p.y, p.z},
                    true, 3);
            ref = {Integer(cad->Scene.PolyCnt - 1), 0, 0};
        }
        cad->Sel.PickPnts[cad->Sel.PickPntsCnt++] = ref;
        RunClickAction(cad->Scene, cad->Sel, cad->Click, svc.app, actions);
    }

    // The whole chain from "Export the map to Bolto" with the look angles in degrees.
    void Export(const MapPoints& points, const std::string& degreesPlayer = "90",
                const std::string& degreesBot = "0") {
        saveAsBO.BoltoDir = game.string();
        ui.inputs = {std::to_string(points.ColDetPnts.size()), degreesPlayer, degreesBot};
        saveAsBO.SaveButtClick();
        for (const auto& p : points.ColDetPnts)
            PickAt(p);
        const shared::Starts& s = points.StartUpPos;
        for (const auto& p : {s.player, s.weapon, s.bot})
            PickAt(p);
        for (const auto& p : points.MapArea)
            PickAt(p);
    }
    void Restore() {
        restoreBO.BoltoDir = game.string();
        restoreBO.RestoreButtClick();
    }

    GameDirMemory memory;
    SaveAsBO saveAsBO{*cad, svc, forms, memory};
    RestoreBO restoreBO{*cad, svc, forms, memory};
    ClickActionTable actions;
};

}  // namespace quobix::test

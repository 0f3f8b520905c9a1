// The whole editor (EditorApp) over fakes on a temporary program folder: a scripted Ui,
// recorded dialogs, a recording canvas, no Direct Creator pictures, the preview's
// scripted platform and bitmaps, twips of 15 per pixel, the recovery files in the folder's
// state/ with a clock the test sets. Not started: a fixture calls app->main.Start() (and
// app->recovery.Offer()) when the test needs the program's start.
#pragma once

#include <memory>

#include "editor/mainwindow/EditorApp.h"
#include "support/FakeForms.h"
#include "support/FakeUi.h"
#include "support/NoPictures.h"
#include "support/PreviewFixture.h"
#include "support/RecordingCanvas.h"
#include "support/TempFolder.h"

namespace quobix::test {

struct WholeEditor {
    ::test::TempFolder folder;
    FakeUi ui;
    FakeForms forms;
    RecordingCanvas canvas;
    NoPictures pictures;
    FakePlatform platform;
    FakeBitmaps bitmaps;
    double now = 0;  // the recovery's clock, in seconds
    std::unique_ptr<EditorApp> app =
        std::make_unique<EditorApp>(PlatformServices{ui,
                                                     forms,
                                                     canvas,
                                                     bitmaps,
                                                     pictures,
                                                     platform,
                                                     ParseNumberAnyDecimal,
                                                     FormatNumberPoint,
                                                     nullptr,
                                                     {},
                                                     folder.Path() / "state",
                                                     [this] { return now; }},
                                    folder.Path(), 15);
    CadModul& cad = app->cad();
    const Services& svc = app->main.services();
};

}  // namespace quobix::test

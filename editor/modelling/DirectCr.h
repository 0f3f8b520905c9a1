// The Direct Creator without a toolkit: a drawing board of three orthographic views
// (3000 x 3000 twips each) on which points are placed and chained into line strips,
// optionally over background pictures; the strips become zero-area polygons of the
// scene. World positions in metres, view positions in twips (origin top left, y down).
// The host owns one DirectCr for the whole run and attaches the views' canvases.
#pragma once

#include <array>
#include <string>

#include "editor/scene/CadModul.h"
#include "editor/ui/Forms.h"
#include "editor/view/Canvas.h"

namespace quobix {

struct DcPnt {
    float x = 0, y = 0, z = 0;
    Integer Next = -1;  // the point this one is linked to, -1 = none
};

inline constexpr int MaxDcPnts = 1000;
inline constexpr float DcViewTwips = 3000;   // width and height of every view
inline constexpr float DcGrabTwips = 200;    // grabbing distance in edit mode
inline constexpr float DcCircleTwips = 100;  // radius of the marking circles

struct DcPos {
    float x = 0, y = 0;  // twips
};

struct DcRect {
    float left = 0, top = 0, right = 0, bottom = 0;  // twips
};

// The background pictures of the three views. The Qt side loads bitmaps and paints
// into the views' images; tests record the calls.
class DcPictures {
  public:
    virtual ~DcPictures() = default;
    // Loads the bitmap at path as view's picture; false when it cannot be read.
    virtual bool Load(int view, const std::string& path) = 0;
    virtual void Drop(int view) = 0;
    // Called after the view's canvas was cleared: fills it with the board colour,
    // then draws the view's picture, if it has one, stretched over inner.
    virtual void PaintBackground(int view, const DcRect& inner) = 0;
};

enum class DcKey { Other, Delete, Escape };

class DirectCr {
  public:
    struct Option {
        std::string caption;
        bool value = false;
    };

    // Refer points at the views' centres, DcScale from PPM; the first Activate (the
    // window's first showing) takes them again from the PPM of that moment.
    DirectCr(CadModul& cad, const Services& svc, Forms& forms, DcPictures& pictures);

    // The views' drawing areas; a view without one is not drawn.
    void SetCanvas(int view, Canvas* canvas);

    // State
    Table<DcPnt, MaxDcPnts> DcPnts;
    Integer DcPntCnt = 0;
    std::array<D3DVECTOR, 3> ReferPnt;  // metres from each view's lower left corner
    Integer DcScale = 1500;             // twips per metre in all views
    Long DcMode = 0;                    // 0 edit points, 1 add points, 2 set the refer point
    Integer DcSel = -1;
    bool ChainOpen = false;
    bool MouseHeld = false;
    float LastX = 0, LastY = 0;              // twips
    std::array<std::string, 3> PictureFile;  // empty = no picture

    // Controls
    static constexpr std::string_view Caption = "Direct Creator";
    const std::array<std::string, 3> Heading = {
        "Front elevation (in front of the object):", "Above elevation (above the object):",
        "Side elevation (right form the object):"};
    const std::string BackgPicCaption = "Change picture...";
    std::array<Option, 2> ActWork;
    const std::string DelAllCaption = "Delete all points";
    const std::string BezPointCaption = "Change refer point";
    const std::string SetPointCaption = "Insert points into the 3d scene";

    // The window was shown or a view needs painting.
    void Activate();
    void PicBoxMouseDown(int view, float x, float y);
    void PicBoxMouseMove(int view, float x, float y);
    void PicBoxMouseUp(int view);
    void PicBoxKeyDown(int view, DcKey key);
    void ActWorkClick(int index);
    void DelAllClick();
    void BezPointClick();
    void BackgPicClick(int view);
    void SetPointClick();

    // Draws every view (Redraw) or one of them.
    void Redraw();
    void RedrawView(int view);

    // Coordinates of a view: the world point (on the view's plane) under a position,
    // and the position at which a world point is drawn.
    D3DVECTOR ViewToWorld(int view, float x, float y) const;
    DcPos WorldToView(int view, const D3DVECTOR& p) const;

    // Removes point i; a strip closes over the gap.
    void DeletePoint(Integer i);

  private:
    void FirstCreation();
    void AddPoint(const D3DVECTOR& p);
    Integer NearestPoint(int view, const D3DVECTOR& a) const;

    CadModul& cad_;
    const Services& svc_;
    Forms& forms_;
    DcPictures& pictures_;
    std::array<Canvas*, 3> canvas_ = {nullptr, nullptr, nullptr};
    bool created_ = false;
};

}  // namespace quobix

/*
 * Shows a borderless SDL window for the start form, turns its input into form actions and answers
 * with Enter, Leave or Stay. Open brings up video, fonts, window and renderer; Run then waits for
 * events, Handle sends each to the form or to the window's own state, and Draw repaints everything
 * once the queue is empty. The form holds the values, focus and list state, while listTop_,
 * nameScroll_ and pressed_ belong to the window. Drawing and hit testing share the same rectangles
 * and scroll positions, and drawing corrects the scroll positions, so clicks are measured against
 * the last picture drawn.
 */
#include "game/platform/StartScreen.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "game/play/Texts.h"
#include "shared/files/Paths.h"
#include "shared/text/CodePage.h"

namespace bolto {
namespace {

// One unbroken line of text; DrawLabel wraps it to the width of its label.
constexpr const char* WarningText =
    "This game uses brutal scenes, like an ego-shooter. I usually don't like such games very "
    "much but I didn't knew something better to develop. You play against a bot, and the goal "
    "is to get as many points as possible by fragging the bot. It doesn't fire back, but you "
    "are free to change this if you like ;-)";

constexpr SDL_Color Sdl(Rgb c) {
    return SDL_Color{c.r, c.g, c.b, 255};
}

constexpr Rgb BoxWhite{255, 255, 255};
constexpr Rgb BoxBorder{128, 128, 128};
constexpr Rgb ButtonFace{192, 192, 192};
constexpr Rgb SelectionBlue{0, 0, 128};
constexpr Rgb TitleGround{0, 0, 160};
// Pixels between the edge of the name box and its text. CaretFromX and DrawNameBox must use the
// same value, or a click puts the caret beside the spot clicked.
constexpr int BoxPadding = 3;

// A font of `points` at 96 DPI (9.75 pt is 13 px).
TTF_Font* OpenPoints(const std::string& file, double points, int style) {
    // At 72 DPI a point is exactly one pixel, so the size worked out for 96 DPI is passed as
    // pixels: 24 points give 32, and 36 points give 48.
    TTF_Font* font =
        TTF_OpenFontDPI(file.c_str(), static_cast<int>(std::lround(points * 96 / 72)), 72, 72);
    if (font) TTF_SetFontStyle(font, style);
    return font;
}

// The right and bottom edges do not count as inside, so of two list rows that touch only one takes
// a click.
bool Inside(const SDL_Rect& r, int x, int y) {
    const SDL_Point p{x, y};
    return SDL_PointInRect(&p, &r) == SDL_TRUE;
}

// Width in pixels; an empty text or a failed measurement counts as 0, so callers need no error
// path.
int TextWidth(TTF_Font* font, const std::string& utf8) {
    int w = 0, h = 0;
    if (utf8.empty() || TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Word-wrapped lines that fit `width` (a word longer than the width gets a line of its own).
std::vector<std::string> Wrapped(TTF_Font* font, const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    // The comparison includes the end of the text so that the last word, which no space follows,
    // is handled by the same steps. An empty text makes one pass with an empty word and yields no
    // lines.
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        const std::string longer = line.empty() ? word : line + " " + word;
        // Without the check for an empty line, a first word wider than the limit would push an
        // empty line ahead of itself.
        if (!line.empty() && TextWidth(font, longer) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        start = end + 1;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

// Whole-number division drops any remainder of a pixel. Drawing and hit tests both go through
// here, so they round the same way.
SDL_Rect PixelsOf(const TwipRect& twips) {
    return SDL_Rect{twips.left / TwipsPerPixel, twips.top / TwipsPerPixel,
                    twips.width / TwipsPerPixel, twips.height / TwipsPerPixel};
}

// Asks fontconfig for the file of the font that best matches the pattern, which can be a
// substitute when the named font is not installed. Returns an empty string when fontconfig does
// not start, the pattern cannot be parsed or no file is found.
std::string FontFileFor(const char* pattern) {
    std::string file;
    if (!FcInit()) return file;
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!query) return file;
    // Both substitutions have to be applied before FcFontMatch: the first adds the configuration's
    // rules, the second fills in what the pattern leaves open.
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, query, &result)) {
        FcChar8* path = nullptr;
        // The path belongs to the match, so it is copied into the string before the match is
        // destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(query);
    return file;
}

// Opens nothing yet; SDL and the fonts are first touched in Open.
StartScreen::StartScreen(StartForm& form, MessageBox& box, std::filesystem::path programFolder)
    : form_(form), box_(box), programFolder_(std::move(programFolder)) {}

StartScreen::~StartScreen() {
    Close();
}

// Returns false with the reason in `error`. The two init flags record what has been started, so a
// later Open does not start it twice and Close gives back just that much.
bool StartScreen::Open(std::string& error) {
    if (!videoInit_) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("SDL video: ") + SDL_GetError();
            return false;
        }
        videoInit_ = true;
    }
    if (!ttfInit_) {
        if (TTF_Init() != 0) {
            error = std::string("TTF_Init: ") + TTF_GetError();
            return false;
        }
        ttfInit_ = true;
    }
    // The bold weight comes from the font files themselves, which is why the fonts are opened with
    // the normal style; only the underline of mono36_ is added by SDL_ttf.
    const std::string sans = FontFileFor("Liberation Sans:bold");
    const std::string mono = FontFileFor("Liberation Mono:bold");
    sans9_ = OpenPoints(sans, 9.75, TTF_STYLE_NORMAL);
    sans24_ = OpenPoints(sans, 24, TTF_STYLE_NORMAL);
    mono24_ = OpenPoints(mono, 24, TTF_STYLE_NORMAL);
    mono36_ = OpenPoints(mono, 36, TTF_STYLE_UNDERLINE);
    // One check for all four, since the drawing code uses the fonts without testing them. Close
    // releases those that did open.
    if (!sans9_ || !sans24_ || !mono24_ || !mono36_) {
        error = "Liberation Sans Bold or Liberation Mono Bold was not found.";
        Close();
        return false;
    }
    // A click that gives the window the focus counts as a click too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    window_ =
        SDL_CreateWindow("Bolto", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         StartFormWidthTwips / TwipsPerPixel, StartFormHeightTwips / TwipsPerPixel,
                         SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
    // Without a window the renderer stays null, so the single test below covers both failures.
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = std::string("Start screen window: ") + SDL_GetError();
        Close();
        return false;
    }
    const std::filesystem::path titleFile =
        shared::ResolvePath(programFolder_ / "Data" / TitlePictureFile);
    if (SDL_Surface* picture = SDL_LoadBMP(titleFile.string().c_str())) {
        // The texture has its own copy of the pixels, so the surface can go at once. If the
        // picture does not load, title_ stays null and DrawTitle writes the name instead.
        title_ = SDL_CreateTextureFromSurface(renderer_, picture);
        SDL_FreeSurface(picture);
    }
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    SDL_RaiseWindow(window_);
    SDL_SetWindowInputFocus(window_);
    // The form may already have its focus on the name box, in which case typing has to work before
    // the first click or key.
    UpdateTextInput();
    // The first picture is drawn here because Run waits for an event before it draws anything.
    Draw();
    SDL_RenderPresent(renderer_);
    return true;
}

// Releases in reverse order of dependence: texture, renderer, window, then the fonts before
// SDL_ttf and video last. Pointers and flags are reset, so it also serves after a half-finished
// Open and may be called again from the destructor.
void StartScreen::Close() {
    if (SDL_IsTextInputActive()) SDL_StopTextInput();
    if (title_) SDL_DestroyTexture(title_);
    title_ = nullptr;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    // Puts the default cursor back before the arrow and the hand are freed below.
    if (window_) SDL_SetCursor(SDL_GetDefaultCursor());
    window_ = nullptr;
    for (SDL_Cursor** cursor : {&arrow_, &hand_}) {
        if (*cursor) SDL_FreeCursor(*cursor);
        *cursor = nullptr;
    }
    for (TTF_Font** font : {&sans9_, &sans24_, &mono24_, &mono36_}) {
        if (*font) TTF_CloseFont(*font);
        *font = nullptr;
    }
    if (ttfInit_) TTF_Quit();
    ttfInit_ = false;
    // SDL counts the users of a subsystem, so this gives up only the start screen's own hold on
    // video.
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInit_ = false;
}

// Handles waiting events until one decides the screen, leaving later ones in the queue. The
// picture is redrawn once after the whole batch, and not at all when the screen is about to end.
StartChoice StartScreen::ProcessPending() {
    StartChoice choice = StartChoice::Stay;
    SDL_Event event;
    while (choice == StartChoice::Stay && SDL_PollEvent(&event))
        choice = Handle(event);
    if (renderer_ && choice == StartChoice::Stay) {
        Draw();
        SDL_RenderPresent(renderer_);
    }
    return choice;
}

// Sleeps until an event comes, handles it, then lets ProcessPending take whatever else has queued
// up, so a burst of mouse moves costs a single redraw.
StartChoice StartScreen::Run() {
    while (true) {
        // Asked once per turn, before the wait, so it takes an event to bring the loop back to
        // this question.
        if (levelCheck_ && levelCheck_()) {
            // This way to Enter does not pass through DoEnter and leaves outcome_ as it was; the
            // flag tells the two apart.
            levelCame_ = true;
            return StartChoice::Enter;
        }
        SDL_Event event;
        // SDL_WaitEvent returns 0 only on an error; waiting again could spin for ever, so the
        // screen is left.
        if (!SDL_WaitEvent(&event)) return StartChoice::Leave;
        StartChoice choice = Handle(event);
        if (choice == StartChoice::Stay) choice = ProcessPending();
        if (choice != StartChoice::Stay) return choice;
    }
}

StartChoice StartScreen::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            return StartChoice::Leave;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                return Click(event.button.x, event.button.y);
            return StartChoice::Stay;
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT) return StartChoice::Stay;
            // pressed_ is 0 for ENTER, 1 for LEAVE and -1 for neither. Any left release clears it,
            // and a label acts only when the button went down and came up over it, so sliding off
            // before letting go cancels the press.
            const int pressed = std::exchange(pressed_, -1);
            if (pressed == 0 && Inside(PixelsOf(GoForItPlace), event.button.x, event.button.y))
                return DoEnter();
            if (pressed == 1 && Inside(PixelsOf(LeaveItPlace), event.button.x, event.button.y))
                return StartChoice::Leave;
            return StartChoice::Stay;
        }
        case SDL_MOUSEMOTION:
            UpdateCursor(event.motion.x, event.motion.y);
            if (form_.ListOpen())
                for (int i = 0; i < ListRows(); ++i)
                    if (Inside(ListLineRect(listTop_ + i), event.motion.x, event.motion.y))
                        form_.ListHover(listTop_ + i);
            return StartChoice::Stay;
        case SDL_MOUSEWHEEL:
            if (form_.ListOpen()) {
                // The last useful top line leaves the window full: 20 lines with 8 rows give 12.
                // When all lines fit, the limit is 0. DrawList afterwards moves listTop_ again if
                // the highlighted line would be out of view.
                const int last = static_cast<int>(form_.ResComboLines().size()) - ListRows();
                listTop_ = std::clamp(listTop_ - event.wheel.y, 0, std::max(0, last));
            }
            return StartChoice::Stay;
        case SDL_KEYDOWN:
            return Key(event.key);
        case SDL_TEXTINPUT:
            if (form_.Focus() == FormFocus::YNameTextBox) form_.TypeText(event.text.text);
            return StartChoice::Stay;
        default:
            return StartChoice::Stay;
    }
}

// Answers Stay in every case: the two labels are only marked as pressed here, and Handle acts on
// the release.
StartChoice StartScreen::Click(int x, int y) {
    const SDL_Rect combo = PixelsOf(ResComboPlace);
    // The open list comes first because it is drawn over other controls; a click on a row must not
    // reach what lies beneath.
    if (form_.ListOpen()) {
        // A click while the list is open goes to the list, or closes it unchanged.
        bool onLine = false;
        for (int i = 0; i < ListRows(); ++i)
            if (Inside(ListLineRect(listTop_ + i), x, y)) {
                form_.ListClick(listTop_ + i);
                onLine = true;
            }
        if (!onLine) form_.ComboClick();
    } else if (Inside(combo, x, y)) {
        form_.ComboClick();
        // Starts from the top; DrawList scrolls down from there if the highlighted line lies
        // further on.
        listTop_ = 0;
    } else if (Inside(PixelsOf(WindowBoxPlace), x, y)) {
        form_.WindowClick();
    } else if (Inside(PixelsOf(YNameTextBoxPlace), x, y)) {
        form_.SetFocus(FormFocus::YNameTextBox);
        form_.SetCaret(CaretFromX(x));
    } else if (Inside(PixelsOf(GoForItPlace), x, y)) {
        pressed_ = 0;
    } else if (Inside(PixelsOf(LeaveItPlace), x, y)) {
        pressed_ = 1;
    }
    // The click may have moved the focus into or out of the name box.
    UpdateTextInput();
    return StartChoice::Stay;
}

// Translates SDL keys into the form's own, so that the form decides what a key means for the
// control in focus. Keys not listed are ignored here; characters for the name arrive separately as
// SDL_TEXTINPUT.
StartChoice StartScreen::Key(const SDL_KeyboardEvent& key) {
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    FormKey formKey;
    switch (key.keysym.sym) {
        case SDLK_UP:
            formKey = alt ? FormKey::OpenList : FormKey::Up;
            break;
        case SDLK_DOWN:
            formKey = alt ? FormKey::OpenList : FormKey::Down;
            break;
        case SDLK_F4:
            formKey = FormKey::OpenList;
            break;
        case SDLK_PAGEUP:
            formKey = FormKey::PageUp;
            break;
        case SDLK_PAGEDOWN:
            formKey = FormKey::PageDown;
            break;
        case SDLK_HOME:
            formKey = FormKey::Home;
            break;
        case SDLK_END:
            formKey = FormKey::End;
            break;
        case SDLK_LEFT:
            formKey = FormKey::Left;
            break;
        case SDLK_RIGHT:
            formKey = FormKey::Right;
            break;
        case SDLK_BACKSPACE:
            formKey = FormKey::Backspace;
            break;
        case SDLK_DELETE:
            formKey = FormKey::Delete;
            break;
        case SDLK_TAB:
            formKey = FormKey::Tab;
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // Return chooses in an open list; otherwise it answers like ENTER.
            if (!form_.ListOpen()) return DoEnter();
            formKey = FormKey::Return;
            break;
        case SDLK_ESCAPE:
            // Escape closes an open list; otherwise it answers like LEAVE.
            if (!form_.ListOpen()) return StartChoice::Leave;
            formKey = FormKey::Escape;
            break;
        default:
            return StartChoice::Stay;
    }
    form_.Key(formKey);
    UpdateTextInput();
    return StartChoice::Stay;
}

// Keeps the whole outcome in outcome_, and shows its message, if any, before the choice goes back
// to the loop. The choice may still be Stay, which keeps the screen open.
StartChoice StartScreen::DoEnter() {
    outcome_ = form_.Enter(programFolder_);
    if (!outcome_.message.empty()) box_.Show(outcome_.message, MessageIcon::Information);
    return outcome_.choice;
}

// Makes SDL's text input follow the focus, switching only on a change. Has to be called after
// anything that can move the focus, or typed characters would not arrive.
void StartScreen::UpdateTextInput() {
    const bool wanted = window_ && form_.Focus() == FormFocus::YNameTextBox;
    if (wanted && !SDL_IsTextInputActive()) {
        SDL_Rect box = PixelsOf(YNameTextBoxPlace);
        // Tells an input method where the text is, so that its own window can appear beside the
        // box.
        SDL_SetTextInputRect(&box);
        SDL_StartTextInput();
    } else if (!wanted && SDL_IsTextInputActive()) {
        SDL_StopTextInput();
    }
}

void StartScreen::UpdateCursor(int x, int y) {
    const bool overLabel =
        Inside(PixelsOf(GoForItPlace), x, y) || Inside(PixelsOf(LeaveItPlace), x, y);
    SDL_Cursor* wanted = overLabel ? hand_ : arrow_;
    // A cursor that could not be created is null and leaves the present one in place; the
    // comparison avoids setting the same cursor on every mouse move.
    if (wanted && SDL_GetCursor() != wanted) SDL_SetCursor(wanted);
}

// Finds the text by the label's name. An unknown name gives an empty string, for which DrawLabel
// draws nothing.
std::string StartScreen::LabelText(const LabelLook& label) const {
    const std::string_view name = label.name;
    if (name == "Label6") return "Version 1.3";
    if (name == "Label5") return "Built: 30. July 2001";
    if (name == "Label7") return "Autor: Halvard";
    if (name == "Label8") return ContactText;
    if (name == "Label1") return "WARNING";
    if (name == "Label2") return WarningText;
    if (name == "RenderDevInfo") return form_.RenderDevInfo();
    if (name == "Label3") return "Resolution:";
    if (name == "Label4") return "Your name (for the highscore), maximum 14 signs:";
    if (name == "GoForIt") return "ENTER";
    if (name == "LeaveIt") return "LEAVE";
    return {};
}

TTF_Font* StartScreen::FontOf(LabelFont font) const {
    switch (font) {
        case LabelFont::Sans24:
            return sans24_;
        case LabelFont::Mono24:
            return mono24_;
        case LabelFont::Mono36Underlined:
            return mono36_;
        default:
            return sans9_;
    }
}

// The number of rows shown at once: as many whole rows as fit on the side ListBelow picks, but no
// more than there are lines. With a combo 21 pixels high a row is 17, so 100 pixels of room hold
// 5.
int StartScreen::ListRows() const {
    const int count = static_cast<int>(form_.ResComboLines().size());
    const SDL_Rect combo = PixelsOf(ResComboPlace);
    const int rowHeight = combo.h - 4;
    const int room =
        ListBelow() ? StartFormHeightTwips / TwipsPerPixel - (combo.y + combo.h) : combo.y;
    // The inner max keeps the upper limit at 1 for an empty list, since std::clamp must not get an
    // upper limit below the lower one.
    return std::clamp(room / rowHeight, 1, std::max(1, count));
}

// The list drops down if all its lines fit there or if there is at least as much room below as
// above. With 300 pixels above, 80 below and rows of 17, 3 lines (51) go down but 10 lines (170)
// go up.
bool StartScreen::ListBelow() const {
    const int count = static_cast<int>(form_.ResComboLines().size());
    const SDL_Rect combo = PixelsOf(ResComboPlace);
    const int below = StartFormHeightTwips / TwipsPerPixel - (combo.y + combo.h);
    return count * (combo.h - 4) <= below || below >= combo.y;
}

// Takes an index into the whole list, not a row on the screen; callers pass visible lines only. A
// list that opens upward starts its full height above the combo, so its last row ends at the
// combo's upper edge.
SDL_Rect StartScreen::ListLineRect(int line) const {
    const SDL_Rect combo = PixelsOf(ResComboPlace);
    const int rowHeight = combo.h - 4;
    const int rows = ListRows();
    const int top = ListBelow() ? combo.y + combo.h : combo.y - rows * rowHeight;
    return SDL_Rect{combo.x, top + (line - listTop_) * rowHeight, combo.w, rowHeight};
}

// Distance in pixels from the start of the name to the gap after `bytes` characters. The name is
// in code page 1252, one byte per character, so it can be cut anywhere before the conversion to
// UTF-8.
int StartScreen::NameX(std::size_t bytes) const {
    const std::string_view name = form_.YNameTextBox();
    return TextWidth(sans9_, shared::Cp1252ToUtf8(name.substr(0, std::min(bytes, name.size()))));
}

// Finds the gap between characters nearest to x. With gaps at 0, 8 and 16 pixels, a click at 11
// gives gap 1, being 3 away rather than 5; a tie keeps the earlier gap.
std::size_t StartScreen::CaretFromX(int x) const {
    const SDL_Rect box = PixelsOf(YNameTextBoxPlace);
    const int left = box.x + BoxPadding - nameScroll_;
    std::size_t best = 0;
    for (std::size_t i = 1; i <= form_.YNameTextBox().size(); ++i)
        if (std::abs(x - (left + NameX(i))) < std::abs(x - (left + NameX(best)))) best = i;
    return best;
}

void StartScreen::DrawText(TTF_Font* font, const std::string& utf8, Rgb colour, int x, int y,
                           const SDL_Rect* clip) {
    if (utf8.empty()) return;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), Sdl(colour));
    if (!surface) return;
    if (SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface)) {
        const SDL_Rect target{x, y, surface->w, surface->h};
        // The clip applies to the renderer as a whole, so it is lifted right after the copy;
        // otherwise it would cut off whatever is drawn next. A null clip means no limit.
        SDL_RenderSetClipRect(renderer_, clip);
        SDL_RenderCopy(renderer_, texture, nullptr, &target);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_DestroyTexture(texture);
    }
    SDL_FreeSurface(surface);
}

// Wraps the text to the label's width and stacks the lines from its top; lines that run past the
// bottom are clipped to the label's place.
void StartScreen::DrawLabel(const LabelLook& label) {
    TTF_Font* font = FontOf(label.font);
    const SDL_Rect place = PixelsOf(label.place);
    int y = place.y;
    for (const std::string& line : Wrapped(font, LabelText(label), place.w)) {
        const int x = label.align == LabelAlign::Centre
                          ? place.x + (place.w - TextWidth(font, line)) / 2
                          : place.x;
        DrawText(font, line, label.colour, x, y, &place);
        y += TTF_FontLineSkip(font);
    }
}

void StartScreen::DrawTitle() {
    const SDL_Rect place = PixelsOf(Picture2Place);
    if (title_) {
        SDL_RenderCopy(renderer_, title_, nullptr, &place);
        return;
    }
    // No title picture in Data/: the name of the game on a darker ground.
    SDL_SetRenderDrawColor(renderer_, TitleGround.r, TitleGround.g, TitleGround.b, 255);
    SDL_RenderFillRect(renderer_, &place);
    const int w = TextWidth(mono24_, "BOLTO");
    DrawText(mono24_, "BOLTO", Yellow, place.x + (place.w - w) / 2,
             place.y + (place.h - TTF_FontHeight(mono24_)) / 2, &place);
}

void StartScreen::DrawCombo() {
    const SDL_Rect combo = PixelsOf(ResComboPlace);
    SDL_SetRenderDrawColor(renderer_, BoxWhite.r, BoxWhite.g, BoxWhite.b, 255);
    SDL_RenderFillRect(renderer_, &combo);
    // A square at the right end, as wide as the combo is high.
    const SDL_Rect button{combo.x + combo.w - combo.h, combo.y, combo.h, combo.h};
    SDL_SetRenderDrawColor(renderer_, ButtonFace.r, ButtonFace.g, ButtonFace.b, 255);
    SDL_RenderFillRect(renderer_, &button);
    // The arrow of the drop button.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Four lines, each a pixel shorter at both ends, of 7, 5, 3 and 1 pixels make a triangle
    // pointing down.
    const int cx = button.x + button.w / 2, cy = button.y + button.h / 2 - 2;
    for (int row = 0; row < 4; ++row)
        SDL_RenderDrawLine(renderer_, cx - 3 + row, cy + row, cx + 3 - row, cy + row);
    SDL_SetRenderDrawColor(renderer_, BoxBorder.r, BoxBorder.g, BoxBorder.b, 255);
    SDL_RenderDrawRect(renderer_, &combo);

    const int index = form_.ResComboIndex();
    // A negative index means that no line is chosen; the field stays empty, and indexing with it
    // would run outside the list.
    if (index < 0) return;
    const std::string& text = form_.ResComboLines()[static_cast<std::size_t>(index)];
    const SDL_Rect field{combo.x + 2, combo.y + 2, combo.w - combo.h - 3, combo.h - 4};
    Rgb colour{0, 0, 0};
    // While the list is open the highlight is shown there, so the field goes without it.
    if (form_.Focus() == FormFocus::ResCombo && !form_.ListOpen()) {
        SDL_SetRenderDrawColor(renderer_, SelectionBlue.r, SelectionBlue.g, SelectionBlue.b, 255);
        SDL_RenderFillRect(renderer_, &field);
        colour = BoxWhite;
    }
    DrawText(sans9_, text, colour, field.x + 1, combo.y + (combo.h - TTF_FontHeight(sans9_)) / 2,
             &field);
}

void StartScreen::DrawList() {
    if (!form_.ListOpen()) return;
    const int rows = ListRows();
    const int count = static_cast<int>(form_.ResComboLines().size());
    // Keep the highlighted line in view.
    const int highlight = form_.ListHighlight();
    if (highlight >= 0 && highlight < listTop_) listTop_ = highlight;
    if (highlight >= listTop_ + rows) listTop_ = highlight - rows + 1;
    listTop_ = std::clamp(listTop_, 0, std::max(0, count - rows));

    const SDL_Rect first = ListLineRect(listTop_);
    const SDL_Rect frame{first.x, first.y, first.w, first.h * rows};
    SDL_SetRenderDrawColor(renderer_, BoxWhite.r, BoxWhite.g, BoxWhite.b, 255);
    SDL_RenderFillRect(renderer_, &frame);
    // An empty list still has one row, so the count also limits the loop; the frame is then drawn
    // with nothing in it.
    for (int line = listTop_; line < std::min(count, listTop_ + rows); ++line) {
        const SDL_Rect r = ListLineRect(line);
        Rgb colour{0, 0, 0};
        if (line == highlight) {
            SDL_SetRenderDrawColor(renderer_, SelectionBlue.r, SelectionBlue.g, SelectionBlue.b,
                                   255);
            SDL_RenderFillRect(renderer_, &r);
            colour = BoxWhite;
        }
        DrawText(sans9_, form_.ResComboLines()[static_cast<std::size_t>(line)], colour, r.x + 3,
                 r.y + (r.h - TTF_FontHeight(sans9_)) / 2, &r);
    }
    // The border comes last because the selection fill spans the full width of a row and would
    // cover it.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderDrawRect(renderer_, &frame);
}

void StartScreen::DrawNameBox() {
    const SDL_Rect box = PixelsOf(YNameTextBoxPlace);
    SDL_SetRenderDrawColor(renderer_, BoxWhite.r, BoxWhite.g, BoxWhite.b, 255);
    SDL_RenderFillRect(renderer_, &box);
    SDL_SetRenderDrawColor(renderer_, BoxBorder.r, BoxBorder.g, BoxBorder.b, 255);
    SDL_RenderDrawRect(renderer_, &box);
    const SDL_Rect inner{box.x + 1, box.y + 1, box.w - 2, box.h - 2};
    // The text scrolls sideways so that the caret stays inside the box.
    const int caret = NameX(form_.Caret());
    // The extra pixel is the column of the caret itself.
    const int room = box.w - 2 * BoxPadding - 1;
    // The least scroll that shows the caret at the right end and the most that shows it at the
    // left. In a box 100 wide, room is 93: a caret at 120 moves a scroll of 0 to 27, and going
    // back to a caret at 10 lowers it to 10.
    nameScroll_ = std::clamp(nameScroll_, std::max(0, caret - room), caret);
    const int left = box.x + BoxPadding - nameScroll_;
    const int textY = box.y + (box.h - TTF_FontHeight(sans9_)) / 2;
    DrawText(sans9_, shared::Cp1252ToUtf8(form_.YNameTextBox()), Rgb{0, 0, 0}, left, textY, &inner);
    if (form_.Focus() == FormFocus::YNameTextBox) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderDrawLine(renderer_, left + caret, box.y + 3, left + caret, box.y + box.h - 4);
    }
}

void StartScreen::DrawWindowBox() {
    // Click tests this whole place, so the text beside the box switches it as well.
    const SDL_Rect place = PixelsOf(WindowBoxPlace);
    const int side = 13;
    const SDL_Rect box{place.x, place.y + (place.h - side) / 2, side, side};
    SDL_SetRenderDrawColor(renderer_, BoxWhite.r, BoxWhite.g, BoxWhite.b, 255);
    SDL_RenderFillRect(renderer_, &box);
    SDL_SetRenderDrawColor(renderer_, BoxBorder.r, BoxBorder.g, BoxBorder.b, 255);
    SDL_RenderDrawRect(renderer_, &box);
    if (form_.WindowBox()) {
        // The tick: two strokes, three pixels thick.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        // The strokes meet 5 pixels right and 7 down from the corner of the box; each turn repeats
        // them one pixel lower.
        for (int t = 0; t < 3; ++t) {
            SDL_RenderDrawLine(renderer_, box.x + 3, box.y + 5 + t, box.x + 5, box.y + 7 + t);
            SDL_RenderDrawLine(renderer_, box.x + 5, box.y + 7 + t, box.x + 9, box.y + 3 + t);
        }
    }
    DrawText(sans9_, WindowBoxText, HighlightText, box.x + side + 5,
             place.y + (place.h - TTF_FontHeight(sans9_)) / 2, &place);
}

// Paints the whole form anew but does not present it; callers do that. It also updates listTop_
// and nameScroll_, so it is more than a picture of the state. Does nothing without a renderer.
void StartScreen::Draw() {
    if (!renderer_) return;
    SDL_SetRenderDrawColor(renderer_, FormBlue.r, FormBlue.g, FormBlue.b, 255);
    SDL_RenderClear(renderer_);
    DrawTitle();
    for (const LabelLook& label : StartLabels)
        DrawLabel(label);
    DrawWindowBox();
    DrawCombo();
    DrawNameBox();
    DrawList();  // over whatever lies below the combo
}

// Draws the form and returns its pixels in a new surface, which the caller must free with
// SDL_FreeSurface. Returns null when the screen is not open, the surface cannot be made or the
// reading fails.
SDL_Surface* StartScreen::Capture() {
    if (!renderer_) return nullptr;
    Draw();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    // Read before presenting, because SDL does not promise what the back buffer holds afterwards.
    // The surface has the same pixel format as the request, so the rows land in it directly.
    if (surface && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, surface->pixels,
                                        surface->pitch) != 0) {
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
    SDL_RenderPresent(renderer_);
    return surface;
}

}  // namespace bolto

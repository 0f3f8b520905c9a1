/*
 * Builds the start light and the start material once each and hands out references to these shared
 * constants, which callers copy before changing anything.
 */
#include "editor/lights/LightTemplate.h"

#include "shared/math/RoundedConstants.h"

namespace quobix {
namespace {

shared::D3DLIGHT7 MakeLightTemplate() {
    shared::D3DLIGHT7 light;
    light.dltType = shared::D3DLIGHT_POINT;
    light.dcvDiffuse = {255, 255, 255, 0};
    light.dcvSpecular = {255, 255, 255, 0};
    light.dcvAmbient = {255, 255, 255, 0};
    light.dvPosition = {0, 0, 0};
    light.dvDirection = {0, 0, 0};
    light.dvRange = 100;
    light.dvFalloff = 1;
    // Direct3D divides the light by a0 + a1*d + a2*d*d, so with 0, 1, 0 a quarter is left at
    // distance 4.
    light.dvAttenuation0 = 0;
    light.dvAttenuation1 = 1;
    light.dvAttenuation2 = 0;
    // Theta, the inner cone, must not exceed phi, the outer one.
    light.dvTheta = shared::QuarterTurn1_57075;
    light.dvPhi = shared::HalfTurn3_1415;
    return light;
}

shared::D3DMATERIAL7 MakeMatTemplate() {
    shared::D3DMATERIAL7 mat;
    mat.diffuse = {0, 0, 0, 0};
    mat.ambient = {1, 1, 1, 0};
    mat.specular = {1, 1, 1, 0};
    mat.emissive = {0, 0, 0, 0};
    mat.power = 0;
    return mat;
}

}  // namespace

const shared::D3DLIGHT7& LightTemplate() {
    // Built at the first call, so it does not depend on the order in which static objects are
    // initialised.
    static const shared::D3DLIGHT7 light = MakeLightTemplate();
    return light;
}

const shared::D3DMATERIAL7& MatTemplate() {
    static const shared::D3DMATERIAL7 mat = MakeMatTemplate();
    return mat;
}

}  // namespace quobix

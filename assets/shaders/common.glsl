// Shared by every shader. The renderer puts the "#version" line (GLSL 3.30
// core or GLSL ES 3.00) and VERTEX or FRAGMENT in front of it.
#ifdef VERTEX
layout(location = 0) in vec3 glz_Position;
layout(location = 1) in vec3 glz_Normal;
layout(location = 2) in vec2 glz_TexCoord;
layout(location = 3) in vec4 glz_Color;
#define VARYING out
#else
#define VARYING in
layout(location = 0) out vec4 glz_FragColor;
#endif

uniform mat4 glz_ObjectToWorld;
uniform mat3 glz_NormalMatrix;
uniform mat4 glz_MatrixVP;
uniform vec3 glz_CameraPos;
// xyz: direction towards the light (w = 0) or its position (w = 1 / range).
uniform vec4 glz_LightPos[2];
// rgb: display colour, w: intensity.
uniform vec4 glz_LightColor[2];
uniform vec4 glz_Ambient;

// Targets are plain RGBA8: colours are display values, lighting happens in
// linear space and goes back to display values here. Gamma 2 rather than 2.2:
// pow() costs software rendering four times the frame, and the eye cannot
// tell the two curves apart on a lit pot.
vec3 glz_toLinear(vec3 c) { return c * c; }
vec3 glz_toGamma(vec3 c) { return sqrt(max(c, vec3(0.0))); }

vec2 glz_tiled(vec2 uv, vec4 st) { return uv * st.xy + st.zw; }

#ifdef FRAGMENT
// Direction to light i and its falloff at a world position.
vec3 glz_lightDir(int i, vec3 worldPos, out float atten) {
  vec4 lp = glz_LightPos[i];
  if (lp.w == 0.0) {
    atten = 1.0;
    return normalize(lp.xyz + vec3(0.0, 0.0, 1e-6));
  }
  vec3 d = lp.xyz - worldPos;
  float r = length(d) * lp.w;
  float f = clamp(1.0 - r * r, 0.0, 1.0);
  atten = f * f;
  return d / max(length(d), 1e-5);
}

vec3 glz_lightColor(int i) { return glz_toLinear(glz_LightColor[i].rgb) * glz_LightColor[i].w; }

// Ambient plus both lights, Lambert, linear space.
vec3 glz_diffuseLighting(vec3 worldPos, vec3 N) {
  vec3 light = glz_toLinear(glz_Ambient.rgb);
  for (int i = 0; i < 2; ++i) {
    float atten;
    vec3 L = glz_lightDir(i, worldPos, atten);
    light += glz_lightColor(i) * max(dot(N, L), 0.0) * atten;
  }
  return light;
}

// Half a step of 8-bit dither, fixed per pixel: smooth light falloffs show no
// bands. An ordered 2 x 2 pattern (1/8, 3/8, 5/8, 7/8) costs the software
// renderer one multiply-add and a fract.
vec3 glz_dither(vec3 c) {
  float n = fract(dot(gl_FragCoord.xy, vec2(0.5, 0.75)));
  return c + (n - 0.5) / 255.0;
}

vec3 glz_faceNormal(vec3 n) {
  vec3 N = normalize(n);
  return gl_FrontFacing ? N : -N;
}
#endif

// The pot: texture x colour, a tangent-space normal map ("_BumpMap") and
// Blinn-Phong highlights ("_SpecColor", "_Shininess"; gloss from the
// texture's alpha). The tangent frame comes from screen-space derivatives,
// so meshes need no tangents.
VARYING vec3 v_worldPos;
VARYING vec3 v_normal;
VARYING vec2 v_uv;
VARYING vec2 v_uvBump;
VARYING vec4 v_color;

uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform sampler2D _BumpMap;
uniform vec4 _BumpMap_ST;
uniform vec4 _Color;
uniform vec4 _SpecColor;
uniform float _Shininess;

#ifdef VERTEX
void main() {
  vec4 wp = glz_ObjectToWorld * vec4(glz_Position, 1.0);
  v_worldPos = wp.xyz;
  v_normal = glz_NormalMatrix * glz_Normal;
  v_uv = glz_tiled(glz_TexCoord, _MainTex_ST);
  v_uvBump = glz_tiled(glz_TexCoord, _BumpMap_ST);
  v_color = glz_Color;
  gl_Position = glz_MatrixVP * wp;
}
#endif

#ifdef FRAGMENT
vec3 bumpedNormal(vec3 N) {
  vec3 dp1 = dFdx(v_worldPos), dp2 = dFdy(v_worldPos);
  vec2 duv1 = dFdx(v_uvBump), duv2 = dFdy(v_uvBump);
  vec3 dp2perp = cross(dp2, N), dp1perp = cross(N, dp1);
  vec3 T = dp2perp * duv1.x + dp1perp * duv2.x;
  vec3 B = dp2perp * duv1.y + dp1perp * duv2.y;
  float m = max(dot(T, T), dot(B, B));
  if (m < 1e-24) return N;
  float s = inversesqrt(m);
  vec3 nt = texture(_BumpMap, v_uvBump).xyz * 2.0 - 1.0;
  vec3 n = mat3(T * s, B * s, N) * nt;
  float l = length(n);
  return l > 1e-6 ? n / l : N;
}

void main() {
  vec4 tex = texture(_MainTex, v_uv);
  vec4 c = tex * _Color * v_color;
  vec3 N = bumpedNormal(glz_faceNormal(v_normal));
  vec3 V = normalize(glz_CameraPos - v_worldPos);
  vec3 diffuse = glz_toLinear(glz_Ambient.rgb);
  vec3 spec = vec3(0.0);
  float power = max(_Shininess, 0.01) * 128.0;
  for (int i = 0; i < 2; ++i) {
    float atten;
    vec3 L = glz_lightDir(i, v_worldPos, atten);
    vec3 lc = glz_lightColor(i) * atten;
    float nl = max(dot(N, L), 0.0);
    diffuse += lc * nl;
    vec3 H = normalize(L + V);
    spec += lc * pow(max(dot(N, H), 0.0), power) * step(0.0, nl);
  }
  vec3 lit = glz_toLinear(c.rgb) * diffuse + glz_toLinear(_SpecColor.rgb) * spec * tex.a;
  glz_FragColor = vec4(glz_dither(glz_toGamma(lit)), c.a);
}
#endif

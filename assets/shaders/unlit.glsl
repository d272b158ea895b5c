// Unlit pictures: texture x colour x vertex colour, in display values.
// TRANSPARENT: the same, alpha blended (interface quads fade by vertex alpha).
// TEXT: the colour is "_Color" x vertex colour, the texture gives coverage.
// MASKED: "_MainTex" with its alpha taken from "_AlphaTex" (grey mask).
// SELECTOR: selector entries; "_Blend" (colour, alpha = amount) highlights
// the picture, "_Color" tints it and its alpha dims it.
VARYING vec2 v_uv;
VARYING vec2 v_uv2;
VARYING vec4 v_color;

uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
#ifdef MASKED
uniform sampler2D _AlphaTex;
uniform vec4 _AlphaTex_ST;
#endif
#ifdef SELECTOR
uniform vec4 _Blend;
#endif

#ifdef VERTEX
void main() {
  v_uv = glz_tiled(glz_TexCoord, _MainTex_ST);
#ifdef MASKED
  v_uv2 = glz_tiled(glz_TexCoord, _AlphaTex_ST);
#else
  v_uv2 = glz_TexCoord;
#endif
  v_color = glz_Color;
  gl_Position = glz_MatrixVP * (glz_ObjectToWorld * vec4(glz_Position, 1.0));
}
#endif

#ifdef FRAGMENT
void main() {
  vec4 tex = texture(_MainTex, v_uv);
#if defined(TEXT)
  vec4 c = vec4(_Color.rgb * v_color.rgb, tex.a * _Color.a * v_color.a);
#elif defined(MASKED)
  vec4 mask = texture(_AlphaTex, v_uv2);
  vec4 c = vec4(tex.rgb * _Color.rgb * v_color.rgb, mask.r * mask.a * _Color.a * v_color.a);
#elif defined(SELECTOR)
  vec4 base = tex * v_color;
  vec3 rgb = mix(base.rgb, _Blend.rgb, clamp(_Blend.a, 0.0, 1.0));
  vec4 c = vec4(rgb * _Color.rgb, base.a * _Color.a);
#else
  vec4 c = tex * _Color * v_color;
#endif
  glz_FragColor = c;
}
#endif

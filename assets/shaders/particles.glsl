// Particles and lines: 2 x "_TintColor" x vertex colour x texture, so the
// default grey tint (0.5) shows the colours as they are. Blending (additive
// or alpha) is set per shader in shaders.json.
VARYING vec2 v_uv;
VARYING vec4 v_color;

uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _TintColor;

#ifdef VERTEX
void main() {
  v_uv = glz_tiled(glz_TexCoord, _MainTex_ST);
  v_color = glz_Color;
  gl_Position = glz_MatrixVP * (glz_ObjectToWorld * vec4(glz_Position, 1.0));
}
#endif

#ifdef FRAGMENT
void main() {
  vec4 c = 2.0 * v_color * _TintColor * texture(_MainTex, v_uv);
  glz_FragColor = vec4(c.rgb, clamp(c.a, 0.0, 1.0));
}
#endif

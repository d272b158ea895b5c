// Lit diffuse: texture x colour x vertex colour, ambient and two lights.
VARYING vec3 v_worldPos;
VARYING vec3 v_normal;
VARYING vec2 v_uv;
VARYING vec4 v_color;

uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;

#ifdef VERTEX
void main() {
  vec4 wp = glz_ObjectToWorld * vec4(glz_Position, 1.0);
  v_worldPos = wp.xyz;
  v_normal = glz_NormalMatrix * glz_Normal;
  v_uv = glz_tiled(glz_TexCoord, _MainTex_ST);
  v_color = glz_Color;
  gl_Position = glz_MatrixVP * wp;
}
#endif

#ifdef FRAGMENT
void main() {
  vec4 c = texture(_MainTex, v_uv) * _Color * v_color;
  vec3 N = glz_faceNormal(v_normal);
  vec3 lit = glz_toLinear(c.rgb) * glz_diffuseLighting(v_worldPos, N);
  glz_FragColor = vec4(glz_dither(glz_toGamma(lit)), c.a);
}
#endif
